// Open and close animations by type: start values, values halfway, end values and when the
// open/close hooks run, on unscaled time.
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/base_window.h"
#include "game/ui/window_info.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

// Takes a probe window through opening and closing for each animation type and compares x, scale
// and alpha with the poses expected at the start, halfway and at the end. Each row of the table
// uses one type for both directions. Two further tests cover a close in the middle of an opening
// and the reading of window settings.
struct Pose {
  float x, scale, alpha;
};

// Halfway from x = -400 to 100 is -150, and closing runs the same way back, so both halves agree.
// The open end is the same pose for each type and is not listed.
struct AnimCase {
  const char* type;
  Pose openStart, openHalf, closeHalf;
};

// defaultPos x = -400, openPos x = 100, animTime 0.4, linear (the library's default easing).
const AnimCase kCases[] = {
    {"Position", {-400.f, 1.f, 1.f}, {-150.f, 1.f, 1.f}, {-150.f, 1.f, 1.f}},
    {"Scale", {100.f, 0.f, 1.f}, {100.f, 0.5f, 1.f}, {100.f, 0.5f, 1.f}},
    {"Alpha", {100.f, 1.f, 0.f}, {100.f, 1.f, 0.5f}, {100.f, 1.f, 0.5f}},
    {"ScaleAndAlpha", {100.f, 0.f, 0.f}, {100.f, 0.5f, 0.5f}, {100.f, 0.5f, 0.5f}},
};

// The game's scaled time stands still: the animations run on unscaled time all the same.
class BaseWindowAnimTest : public WindowTest, public ::testing::WithParamInterface<AnimCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::Time::set_time_scale(0.f);
  }
};

// The x tolerance is tight: 500 units in 0.4 s is 1250 a second, so 1 unit is 0.8 ms of movement.
void ExpectPose(BaseWindow* w, Pose p, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_NEAR(w->transform().local_position().x, p.x, 1.f);
  EXPECT_NEAR(w->transform().local_scale().x, p.scale, 0.02f);
  EXPECT_NEAR(w->canvasGroup()->alpha(), p.alpha, 0.02f);
}

TEST_P(BaseWindowAnimTest, MovesFromTheStartToTheEndAndRunsTheHookAfterwards) {
  const AnimCase& c = GetParam();
  UseTestContent();
  AddProbe("ProbeA", std::string(R"("openAnimType": ")") + c.type + R"(", "closeAnimType": ")" + c.type +
                         R"(", "animTime": 0.4, "defaultPos": [-400, 0, 0], "openPos": [100, 0, 0])");
  Mgr().OpenWindow("ProbeA");
  BaseWindow* w = Mgr().GetWindow("ProbeA");
  ExpectPose(w, c.openStart, "open start");
  EXPECT_TRUE(w->tweener().is_active());
  Step(0.2f);
  ExpectPose(w, c.openHalf, "open halfway");
  EXPECT_NE(HookLog().back(), "ProbeA.OnOpen");
  // 0.2 + 0.25 = 0.45 s passes the 0.4 s end, so rounding cannot leave the animation just short of
  // it.
  Step(0.25f);
  ExpectPose(w, {100.f, 1.f, 1.f}, "open end");
  EXPECT_EQ(HookLog().back(), "ProbeA.OnOpen");
  EXPECT_FALSE(w->tweener().is_active());

  Mgr().CloseWindow("ProbeA");
  Step(0.2f);
  ExpectPose(w, c.closeHalf, "close halfway");
  // The window stays active while it animates out and is hidden only at the end.
  EXPECT_TRUE(w->game_object().active_self());
  Step(0.25f);
  EXPECT_EQ(HookLog().back(), "ProbeA.OnClose");
  EXPECT_FALSE(w->game_object().active_self());
}

INSTANTIATE_TEST_SUITE_P(Types, BaseWindowAnimTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.type); });

TEST_F(WindowTest, ClosingAScaleAndAlphaOpeningStopsBothHalves) {
  UseTestContent();
  AddProbe("ProbeA", R"("openAnimType": "ScaleAndAlpha", "closeAnimType": "Scale", "animTime": 0.4)");
  Mgr().OpenWindow("ProbeA");
  BaseWindow* w = Mgr().GetWindow("ProbeA");
  Step(0.2f);
  Mgr().CloseWindow("ProbeA");
  // The Scale close does not drive alpha, so a change from here on could only come from the
  // opening fade, which would go from 0.5 to 0.75 in the next 0.1 s.
  const float alphaAtClose = w->canvasGroup()->alpha();
  Step(0.1f);
  // The opening fade no longer brightens a window that is shrinking away.
  EXPECT_NEAR(w->canvasGroup()->alpha(), alphaAtClose, 1e-5f);
  EXPECT_LT(w->transform().local_scale().x, 0.5f);
}

TEST_F(WindowTest, WindowInfoReadsNamesNumbersAndReportsBadValues) {
  UseTestContent();
  AddProbe("ProbeA", R"("windowType": 2, "openAnimType": "Position", "closeAnimType": "Wobble", "group": 4,
                        "closeOnEmpty": false, "mask": true, "animTime": 0.5)");
  // Capturing starts before GetWindow, because the settings are read when the window is first
  // fetched.
  engine::LogCapture log;
  BaseWindow* w = Mgr().GetWindow("ProbeA");
  ASSERT_NE(w, nullptr);
  WindowInfo* info = w->windowInfo();
  EXPECT_EQ(info->windowType, WindowType::Tips);
  EXPECT_EQ(info->openAnimType, OpenAnimType::Position);
  // An unknown name falls back to None and is logged under its key, while the other settings are
  // still read.
  EXPECT_EQ(info->closeAnimType, OpenAnimType::None);
  EXPECT_EQ(info->group, 4);
  EXPECT_TRUE(info->mask);
  EXPECT_FLOAT_EQ(info->animTime, 0.5f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "closeAnimType"));
  EXPECT_EQ(w->transform().parent(), UIRootTwoD::Instance()->tipCanvas());
}

}  // namespace
}  // namespace curio::testing
