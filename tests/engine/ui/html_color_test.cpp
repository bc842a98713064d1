// HTML colour texts as windows and rich texts write them.
#include "engine/ui/html_color.h"

#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// The colour is compared only when ok is true, so rows for refused texts leave it empty.
struct Case {
  const char* text;
  bool ok;
  Color c;
};

TEST(HtmlColor, ParsesTheHexFormsAndNames) {
  // Short forms double each digit, so the last 8 of #f008 becomes 0x88, and a form without alpha
  // is opaque. Names ignore case and outer spaces are dropped, but a hex text needs its # and
  // exactly 3, 4, 6 or 8 digits.
  const Case cases[] = {
      {"#FFD700", true, {1.f, 215 / 255.f, 0.f, 1.f}},
      {"#ffd700", true, {1.f, 215 / 255.f, 0.f, 1.f}},
      {"#00000000", true, {0.f, 0.f, 0.f, 0.f}},
      {"#000000FF", true, {0.f, 0.f, 0.f, 1.f}},
      {"#9E58FFFF", true, {158 / 255.f, 88 / 255.f, 1.f, 1.f}},
      {"#f00", true, {1.f, 0.f, 0.f, 1.f}},
      {"#f008", true, {1.f, 0.f, 0.f, 0x88 / 255.f}},
      {"  #4E90FF ", true, {78 / 255.f, 144 / 255.f, 1.f, 1.f}},
      {"red", true, {1.f, 0.f, 0.f, 1.f}},
      {"White", true, {1.f, 1.f, 1.f, 1.f}},
      {"grey", true, {128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f}},
      {"clear", true, {0.f, 0.f, 0.f, 0.f}},
      {"", false, {}},
      {"#", false, {}},
      {"#12345", false, {}},
      {"#1234567", false, {}},
      {"#GG0000", false, {}},
      {"FFD700", false, {}},
      {"#FFD700FF00", false, {}},
      {"notacolour", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = parse_html_color(c.text);
    // Has to be an ASSERT: it ends the test on a mismatch, before an empty result is dereferenced
    // below.
    ASSERT_EQ(got.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_NEAR(got->r, c.c.r, 1e-5f);
    EXPECT_NEAR(got->g, c.c.g, 1e-5f);
    EXPECT_NEAR(got->b, c.c.b, 1e-5f);
    EXPECT_NEAR(got->a, c.c.a, 1e-5f);
  }
}

// The writer gives eight upper-case digits, alpha included even when opaque, so only texts already
// in that form come back identical. The 80 checks rounding: 128 / 255 as a float must return to
// 128.
TEST(HtmlColor, WritesBackWhatItReads) {
  for (const char* text : {"#FFD700FF", "#00000000", "#9E58FF80"}) {
    auto c = parse_html_color(text);
    ASSERT_TRUE(c);
    EXPECT_EQ(to_html_color(*c), text);
  }
}

// The colour fields of images, texts and buttons: a text, an array, a bad text, none.
TEST(HtmlColor, AColourFieldTakesATextOrAnArrayAndKeepsItsValueOtherwise) {
  // Differs from each parsed colour below, so a field that wrongly overwrote the value would show.
  const Color kept{0.1f, 0.2f, 0.3f, 0.4f};
  struct FieldCase {
    const char* json;
    Color want;
    bool logged;
  };
  const FieldCase cases[] = {
      {R"({"tint": "#FF000080"})", {1.f, 0.f, 0.f, 128 / 255.f}, false},
      {R"({"tint": [0, 1, 0, 1]})", {0.f, 1.f, 0.f, 1.f}, false},
      {R"({"tint": "#GG0000"})", kept, true},
      {R"({"tint": true})", kept, true},
      {R"({})", kept, false},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.json);
    const nlohmann::json json = nlohmann::json::parse(c.json);
    const Fields f(json, "ui/Test", "Root", "Image");
    // Created anew for each row, so an error logged by one row cannot satisfy the next. A missing
    // field keeps the value silently, while a bad one keeps it and logs.
    LogCapture log;
    Color got = kept;
    read_colour_field(f, "tint", got);
    EXPECT_NEAR(got.r, c.want.r, 1e-5f);
    EXPECT_NEAR(got.g, c.want.g, 1e-5f);
    EXPECT_NEAR(got.b, c.want.b, 1e-5f);
    EXPECT_NEAR(got.a, c.want.a, 1e-5f);
    EXPECT_EQ(log.contains(LogLevel::Error, "field 'tint'"), c.logged);
  }
}

}  // namespace
}  // namespace engine
