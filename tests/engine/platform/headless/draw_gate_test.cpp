// The battery saver's draw gate: a still screen is not drawn again, anything that moves is.
#include "engine/platform/headless/draw_gate.h"

#include <gtest/gtest.h>

#include "engine/core/frame_policy.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TEST(DrawGate, WithTheSaverAStillScreenIsSkippedAndAnythingThatMovesIsDrawn) {
  Scene scene;
  scene.make_current();
  GameObject& box = scene.create("Box");
  // The gate remembers what it saw in earlier calls, so the order of the steps below and their
  // rising times in seconds matter.
  DrawGate gate;
  FramePolicy::set_battery_saver(false);
  EXPECT_TRUE(gate.should_draw(false, 100, 100, 0.0));
  EXPECT_TRUE(gate.should_draw(false, 100, 100, 0.01));  // without the saver every frame

  FramePolicy::set_battery_saver(true);
  EXPECT_TRUE(gate.should_draw(false, 100, 100, 0.02));  // switching asks for one draw
  // The skip count may already hold earlier skips, so the test compares the difference.
  const std::uint64_t skipped = FramePolicy::skipped();
  EXPECT_FALSE(gate.should_draw(false, 100, 100, 0.05));
  EXPECT_FALSE(gate.should_draw(false, 100, 100, 0.08));
  EXPECT_EQ(FramePolicy::skipped(), skipped + 2);

  box.transform().set_local_position(Vec3(1.f, 0.f, 0.f));
  EXPECT_TRUE(gate.should_draw(false, 100, 100, 0.1)) << "a transform moved";
  // One draw uses up the move; the box now rests at its new place.
  EXPECT_FALSE(gate.should_draw(false, 100, 100, 0.12));
  EXPECT_TRUE(gate.should_draw(true, 100, 100, 0.14)) << "the pointer is down";
  EXPECT_TRUE(gate.should_draw(false, 120, 100, 0.16)) << "the window was resized";
  move(box.transform(), Vec3(5.f), 1.f);
  EXPECT_TRUE(gate.should_draw(false, 120, 100, 0.18)) << "a tween runs";
  TweenManager::global().kill_all();
  // The result is left open, as the end of the tween may or may not call for one more draw. After
  // this call the screen counts as still.
  gate.should_draw(false, 120, 100, 0.2);
  EXPECT_FALSE(gate.should_draw(false, 120, 100, 0.3));
  // The last draw was at 0.2 at the latest, so at least 0.55 s have passed; at 0.3 it was too
  // soon.
  EXPECT_TRUE(gate.should_draw(false, 120, 100, 0.75)) << "a still screen is redrawn twice a second";
  FramePolicy::request_draw();
  // Just 0.01 s after a draw, so the request alone can cause this one.
  EXPECT_TRUE(gate.should_draw(false, 120, 100, 0.76));
  FramePolicy::set_battery_saver(false);
}

}  // namespace
}  // namespace engine
