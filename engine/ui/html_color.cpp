// HTML colour-text parser.
#include "engine/ui/html_color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/scene/fields.h"

namespace engine {
namespace {

// Converts between colour texts and float colours. parse_html_color trims the text, then reads it
// as hex digits after a '#' or looks it up in a name table; read_colour_field puts template fields
// through it and leaves other value kinds to Fields. Failure is an empty optional, so callers keep
// their own colour.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// Values are 0xRRGGBBAA. Names must be in lower case, because the lookup lowers only the incoming
// text.
constexpr std::array<NamedColor, 26> kNames{{
    {"black", 0x000000FF},    {"white", 0xFFFFFFFF},       {"red", 0xFF0000FF},    {"green", 0x008000FF},
    {"blue", 0x0000FFFF},     {"yellow", 0xFFFF00FF},      {"cyan", 0x00FFFFFF},   {"aqua", 0x00FFFFFF},
    {"magenta", 0xFF00FFFF},  {"fuchsia", 0xFF00FFFF},     {"grey", 0x808080FF},   {"gray", 0x808080FF},
    {"orange", 0xFFA500FF},   {"purple", 0x800080FF},      {"brown", 0xA52A2AFF},  {"lightblue", 0xADD8E6FF},
    {"darkblue", 0x0000A0FF}, {"lime", 0x00FF00FF},        {"navy", 0x000080FF},   {"olive", 0x808000FF},
    {"maroon", 0x800000FF},   {"teal", 0x008080FF},        {"silver", 0xC0C0C0FF}, {"gold", 0xFFD700FF},
    {"clear", 0x00000000},    {"transparent", 0x00000000},
}};

// Orange, 0xFFA500FF, gives 1, 165/255 (about 0.647), 0 and 1.
Color from_rgba(std::uint32_t v) {
  return Color{static_cast<float>((v >> 24) & 0xFF) / 255.f, static_cast<float>((v >> 16) & 0xFF) / 255.f,
               static_cast<float>((v >> 8) & 0xFF) / 255.f, static_cast<float>(v & 0xFF) / 255.f};
}

}  // namespace

std::optional<Color> parse_html_color(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Also covers text that was only blanks, and makes front() below valid.
  if (text.empty()) return std::nullopt;

  if (text.front() == '#') {
    std::string_view hex = text.substr(1);
    std::array<int, 8> d{};
    // Checked before the digits are read, so the loop stays within the eight slots of d.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
      return std::nullopt;
    }
    for (std::size_t i = 0; i < hex.size(); ++i) {
      d[i] = hex_digit(hex[i]);
      if (d[i] < 0) return std::nullopt;
    }
    // Alpha stays at 255 unless the text has 4 or 8 digits.
    std::array<int, 4> ch{0, 0, 0, 255};
    if (hex.size() <= 4) {
      // Short forms repeat each digit: "#f80" is "#ff8800".
      for (std::size_t i = 0; i < hex.size(); ++i) ch[i] = d[i] * 17;
    } else {
      // "#FFD700" gives 15*16+15 = 255, 13*16+7 = 215 and 0.
      for (std::size_t i = 0; i < hex.size() / 2; ++i) ch[i] = d[2 * i] * 16 + d[2 * i + 1];
    }
    return Color{static_cast<float>(ch[0]) / 255.f, static_cast<float>(ch[1]) / 255.f,
                 static_cast<float>(ch[2]) / 255.f, static_cast<float>(ch[3]) / 255.f};
  }

  std::string lower(text);
  // Lowers ASCII letters by hand, so the result does not depend on the locale.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const NamedColor& n : kNames) {
    if (n.name == lower) return from_rgba(n.rgba);
  }
  return std::nullopt;
}

std::string to_html_color(const Color& c) {
  // Clamps before rounding so each channel fits two digits; 0.5 becomes 127.5, rounds to 128 and
  // prints as 80.
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", b(c.r), b(c.g), b(c.b), b(c.a));
}

void read_colour_field(const Fields& f, std::string_view key, Color& out) {
  // Text is tested first; an absent field is neither a string nor truthy and falls through both
  // branches.
  if (const TemplateValue c = f.value(key); c.is_string()) {
    if (auto parsed = parse_html_color(c.get_string()))
      out = *parsed;
    else
      f.malformed(key, "an HTML colour text");
  } else if (c) {
    f.read_colour(key, out);
  }
}

}  // namespace engine
