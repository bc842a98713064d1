// The player's language: picks it (saved choice, else the system language, else English),
// loads its text table from content/texts/<code>.json with English behind it for any gap, and
// answers texts by identifier. Windows show texts by id through engine::TextTable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/frame/singleton.h"

namespace curio {

struct LanguageInfo {
  std::string code;  // "en"
  std::string name;  // the language's own name: "English", "Español", "Deutsch"
};

class TextMgr : public Singleton<TextMgr> {
 public:
  static constexpr const char* LANGUAGE = "LANGUAGE";
  static constexpr const char* kDefault = "en";

  // Loads the saved or system language. Safe to call again (reloads).
  void Init();
  // Switches, saves the choice and refreshes every text on screen. An unknown code logs an
  // error and changes nothing.
  bool SetLanguage(std::string_view code);
  // Switches without saving the choice (tests, previews). False, logged, when it cannot load.
  bool UseLanguage(std::string_view code);
  const std::string& Language() const { return language_; }
  // The languages shipped (their order in the settings).
  static const std::vector<LanguageInfo>& Languages();
  static bool IsSupported(std::string_view code);

  // The text of id in the current language (English when the language lacks it; the id itself,
  // logged once, when none has it).
  static const std::string& Get(std::string_view id);
  // Get(id) with {0}, {1}... filled in; a text whose placeholders do not match logs and
  // answers the unformatted text.
  template <class... A>
  static std::string Format(std::string_view id, const A&... args) {
    const std::string& pattern = Get(id);
    try {
      return fmt::format(fmt::runtime(pattern), args...);
    } catch (const fmt::format_error& e) {
      ReportBadFormat(id, e.what());
      return pattern;
    }
  }

 private:
  static void ReportBadFormat(std::string_view id, const char* why);
  bool Load(const std::string& code);
  std::string language_;
};

}  // namespace curio
