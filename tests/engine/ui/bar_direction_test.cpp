// Bar directions: names read from templates, and where along a bar a pointer is.
#include "engine/ui/bar_direction.h"

#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

TEST(BarDirection, ReadsEachNameAndKeepsTheDirectionOnABadOne) {
  struct Case {
    const char* json;
    BarDirection want;
    bool logged;
  };
  const BarDirection kept = BarDirection::BottomToTop;
  const Case cases[] = {
      {R"({"direction": "LeftToRight"})", BarDirection::LeftToRight, false},
      {R"({"direction": "RightToLeft"})", BarDirection::RightToLeft, false},
      {R"({"direction": "TopToBottom"})", BarDirection::TopToBottom, false},
      {R"({"direction": "Sideways"})", kept, true},
      {R"({"direction": 3})", kept, true},
      {R"({})", kept, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const nlohmann::json json = nlohmann::json::parse(c.json);
    const Fields f(json, "ui/Test", "Root/sld", "Slider");
    LogCapture log;
    BarDirection got = kept;
    read_bar_direction(f, got);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(log.contains(LogLevel::Error, "field 'direction'"), c.logged);
  }
}

TEST(BarDirection, MeasuresFromTheBarsStart) {
  const UiRect bar{{-100.f, -10.f}, {100.f, 30.f}};
  const Vec2 point{-50.f, 20.f};  // a quarter from the left, three quarters from the bottom
  EXPECT_FLOAT_EQ(along_bar(BarDirection::LeftToRight, bar, point), 0.25f);
  EXPECT_FLOAT_EQ(along_bar(BarDirection::RightToLeft, bar, point), 0.75f);
  EXPECT_FLOAT_EQ(along_bar(BarDirection::BottomToTop, bar, point), 0.75f);
  EXPECT_FLOAT_EQ(along_bar(BarDirection::TopToBottom, bar, point), 0.25f);
  // Outside the bar it runs past 0..1; an empty bar gives no division by zero.
  EXPECT_FLOAT_EQ(along_bar(BarDirection::LeftToRight, bar, {150.f, 0.f}), 1.25f);
  EXPECT_TRUE(std::isfinite(along_bar(BarDirection::LeftToRight, UiRect{}, point)));
}

}  // namespace
}  // namespace engine
