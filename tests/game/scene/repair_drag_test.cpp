// The dragged repair piece rides a fingertip above the finger, one to one, inside the table.
#include "game/scene/repair_drag.h"

#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace curio::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class RepairDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The repair camera's pose: straight down from 3 units up, half-height 0.4.
    engine::GameObject& go = scene_.create("Cam");
    go.transform().set_position({-8.242f, 3.f, 10.291f});
    go.transform().set_euler_angles({90.f, 0.f, 0.f});
    cam_ = &go.add_component<engine::Camera>();
    cam_->orthographic = true;
    cam_->orthographic_size = 0.4f;
  }
  Vec2 Pixel(const Vec3& p) const {
    const Vec3 s = cam_->world_to_screen_point(p, 450.f, 800.f);
    return {s.x, s.y};
  }
  engine::Scene scene_;
  engine::Camera* cam_ = nullptr;
  RepairDragBounds bounds_{-8.417f, -8.067f, 10.045f, 10.677f};
};

TEST_F(RepairDragTest, PieceStaysALiftAboveTheFingerWhereverItGoes) {
  const float lift = RepairDrag::LiftPixels(450.f, 800.f);
  EXPECT_FLOAT_EQ(lift, 66.f);
  for (Vec2 finger : {Vec2(225.f, 450.f), Vec2(150.f, 520.f), Vec2(300.f, 380.f)}) {
    const Vec3 p = RepairDrag::PiecePosition(*cam_, finger, 450.f, 800.f, 0.53f, bounds_);
    EXPECT_FLOAT_EQ(p.y, 0.53f);
    const Vec2 seen = Pixel(p);
    EXPECT_NEAR(seen.x, finger.x, 0.01f);
    EXPECT_NEAR(seen.y, finger.y - lift, 0.01f);
  }
}

TEST_F(RepairDragTest, BoundsHoldThePieceAndLetItGoBackUnderTheFinger) {
  const Vec3 far = RepairDrag::PiecePosition(*cam_, {-900.f, -900.f}, 450.f, 800.f, 0.53f, bounds_);
  EXPECT_FLOAT_EQ(far.x, bounds_.lowX);
  EXPECT_FLOAT_EQ(far.z, bounds_.highZ);
  // Back from beyond the bound, the piece is where the finger is again (no drift).
  const Vec2 finger{225.f, 450.f};
  const Vec2 seen = Pixel(RepairDrag::PiecePosition(*cam_, finger, 450.f, 800.f, 0.53f, bounds_));
  EXPECT_NEAR(seen.x, finger.x, 0.01f);
  EXPECT_NEAR(seen.y, finger.y - RepairDrag::LiftPixels(450.f, 800.f), 0.01f);
  // A wide window keeps the lift to a tenth of its height.
  EXPECT_FLOAT_EQ(RepairDrag::LiftPixels(1600.f, 600.f), 60.f);
}

}  // namespace
}  // namespace curio::testing
