// Component fields read from a template's value tree: each reader takes exactly the values of
// its kind and range, a malformed one is logged and leaves the value as it was, and fields
// nobody read are reported.
#include "engine/scene/fields.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

const nlohmann::json kFields = nlohmann::json::parse(R"({
  "type": "Box", "flag": true, "n": -2147483648, "big": 2147483648, "max": 2147483647,
  "huge": 18446744073709551615, "neg": -7, "half": 0.5, "far": 1e300, "text": "a\u00e9",
  "v2": [1, 2.5], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "short": [1, 2], "hex": "#FF000080",
  "rgb": [0, 0.5, 1], "bright": [0, 2, 0], "points": [[0, 0], [1, 2]], "mask": ["Default", "UI"],
  "maskn": 6, "badmask": ["Nowhere"], "unread": 1})");

TEST(Fields, EachReaderTakesItsKindAndRangeOnly) {
  const Fields f(kFields, "test/T", "Root", "Box");
  LogCapture log;
  int i = 11;
  EXPECT_TRUE(f.read("n", i));
  EXPECT_EQ(i, -2147483648);
  EXPECT_TRUE(f.read("max", i));
  EXPECT_EQ(i, 2147483647);
  for (const char* bad : {"big", "huge", "half", "text", "flag"}) {
    EXPECT_FALSE(f.read(bad, i)) << bad;
    EXPECT_EQ(i, 2147483647) << bad;
  }
  EXPECT_FALSE(f.read("absent", i));
  float x = 0;
  EXPECT_TRUE(f.read("neg", x));
  EXPECT_EQ(x, -7.f);
  EXPECT_TRUE(f.read("half", x));
  EXPECT_EQ(x, 0.5f);
  EXPECT_FALSE(f.read("far", x));
  bool b = false;
  EXPECT_TRUE(f.read("flag", b));
  EXPECT_TRUE(b);
  std::string s;
  EXPECT_TRUE(f.read("text", s));
  EXPECT_EQ(s, "a\xC3\xA9");
  Vec2 v2;
  Vec3 v3;
  Vec4 v4;
  EXPECT_TRUE(f.read("v2", v2));
  EXPECT_EQ(v2, Vec2(1, 2.5f));
  EXPECT_TRUE(f.read("v3", v3));
  EXPECT_TRUE(f.read("v4", v4));
  EXPECT_EQ(v4, Vec4(1, 2, 3, 4));
  EXPECT_FALSE(f.read("short", v3));
  std::vector<Vec2> points;
  EXPECT_TRUE(f.read("points", points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1], Vec2(1, 2));
  Color c;
  EXPECT_TRUE(f.read_colour("hex", c));
  EXPECT_NEAR(c.a, 128.f / 255.f, 1e-6f);
  EXPECT_TRUE(f.read_colour("rgb", c));
  EXPECT_FALSE(f.read_colour("bright", c));
  std::uint32_t mask = 0;
  EXPECT_TRUE(f.read_layer_mask("mask", mask));
  EXPECT_NE(mask, 0u);
  EXPECT_TRUE(f.read_layer_mask("maskn", mask));
  EXPECT_EQ(mask, 6u);
  EXPECT_FALSE(f.read_layer_mask("badmask", mask));
  EXPECT_EQ(mask, 6u);
  EXPECT_TRUE(
      log.contains(LogLevel::Error, "field 'big' of Box on 'Root' is malformed (an integer expected)"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "field 'bright' of Box on 'Root' is malformed"));
  // Read or not, a field that was there is known; one nobody asked for is reported once.
  f.report_unread();
  EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown field 'unread' of Box on 'Root'"));
  EXPECT_FALSE(log.contains("unknown field 'type'"));
  EXPECT_FALSE(log.contains("unknown field 'big'"));
  const nlohmann::json* raw = f.raw("points");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(*raw, kFields["points"]);
}

// Components with more than 64 fields keep count of the ones read past the first 64.
TEST(Fields, ManyFieldsAreTrackedPastTheFirstSixtyFour) {
  nlohmann::json j = nlohmann::json::object();
  for (int k = 0; k < 80; ++k) j["f" + std::to_string(100 + k)] = k;
  const Fields f(j, "test/T", "Root", "Box");
  int v = 0;
  for (int k = 0; k < 80; ++k) {
    if (k != 3 && k != 70) {
      EXPECT_TRUE(f.read("f" + std::to_string(100 + k), v));
    }
  }
  LogCapture log;
  f.report_unread();
  EXPECT_TRUE(log.contains("unknown field 'f103'"));
  EXPECT_TRUE(log.contains("unknown field 'f170'"));
  EXPECT_FALSE(log.contains("unknown field 'f169'"));
  EXPECT_FALSE(log.contains("unknown field 'f171'"));
}

}  // namespace
}  // namespace engine
