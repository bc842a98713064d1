// The texts a player reads, by identifier, in the chosen language, and the player's text size.
// UI texts that carry a text id take their string from here and follow a language change on
// their next layout; every UI text is drawn at its font size times the text scale, shrunk to
// fit its rect when the larger size would overflow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TextTable {
 public:
  using Map = std::unordered_map<std::string, std::string>;

  // Replaces the table (language code such as "en", its texts, and the fallback texts used for
  // an id the language lacks). Every text with an id refreshes on its next layout.
  static void set(std::string language, Map texts, Map fallback = {});
  static const std::string& language();
  // The text of id: the language's, else the fallback's, else nullptr.
  static const std::string* find(std::string_view id);
  // As find; a miss logs one error per id and answers the id itself, so the gap is visible.
  static const std::string& get(std::string_view id);
  static bool has(std::string_view id) { return find(id) != nullptr; }
  // Changes whenever the table or the text scale changes.
  static std::uint64_t generation();

  // The player's text size, 0.9 to 1.4 (clamped); 1 by default.
  static void set_text_scale(float scale);
  static float text_scale();
  static constexpr float kMinScale = 0.9f;
  static constexpr float kMaxScale = 1.4f;
  // A text too large for its rect shrinks, but never below this share of its authored size.
  static constexpr float kMinFit = 0.8f;

  // Empties the table and resets the scale (tests).
  static void reset();
};

}  // namespace engine
