// Transform moves, rotations the shortest way, path moves through their waypoints.
#include "engine/tween/transform_tweens.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/rotation.h"
#include "engine/scene/scene.h"
#include "engine/tween/catmull_rom.h"
#include "tests/common/vec_near.h"

namespace engine {
namespace {

using curio::testing::VecNear;

// Tweens move a child box under a parent set away from the origin, so mixing up world and local
// space shows in the numbers. Each test starts a tween on a manager of its own, steps it by hand
// and reads the transform back. Headings are read from the forward vector and lie between -180 and
// 180, so a yaw of 270 reads as -90. The last tests check the path curve by itself, without a
// tween.
float yaw_of(const Transform& t) {
  const Vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

struct TransformTweens : ::testing::Test {
  Scene scene;
  TweenManager m;
  // Order matters: the scene must exist before its objects, and the parent before the box. The
  // manager goes away before the scene does.
  GameObject& parent = scene.create("Parent");
  GameObject& box = scene.create("Box", &parent.transform());
  Transform& t = box.transform();
  void SetUp() override { parent.transform().set_position(Vec3(10, 0, 0)); }
};

TEST_F(TransformTweens, MovesWorldAndLocalPosition) {
  move(t, Vec3(20, 4, 0), 1.0f, m);
  m.step(0.5f, 0.5f);
  // The box starts at the parent's (10, 0, 0), so half way to (20, 4, 0) is (15, 2, 0).
  EXPECT_TRUE(VecNear(t.position(), Vec3(15, 2, 0)));
  // Otherwise the first move would go on writing the position against the next one.
  m.kill_target(&t);
  t.set_local_position(Vec3(0));
  move_local(t, Vec3(0, 0, 8), 1.0f, m).set_ease(Ease::OutQuad);
  m.step(0.5f, 0.5f);
  // OutQuad is at 0.75 half way, and 0.75 * 8 = 6.
  EXPECT_TRUE(VecNear(t.local_position(), Vec3(0, 0, 6)));
  EXPECT_TRUE(VecNear(t.position(), Vec3(10, 0, 6)));
}

TEST_F(TransformTweens, ScalesAllAxesOrOne) {
  t.set_local_scale(Vec3(1, 2, 3));
  scale_axis(t, Axis::Z, 0.0f, 0.5f, m);
  m.step(0.25f, 0.25f);
  // Only z moves, from 3 towards 0; x and y keep their own values.
  EXPECT_TRUE(VecNear(t.local_scale(), Vec3(1, 2, 1.5f)));
  m.step(0.25f, 0.25f);
  EXPECT_TRUE(VecNear(t.local_scale(), Vec3(1, 2, 0)));
  scale(t, 1.0f, 0.2f, m);
  m.step(0.2f, 0.2f);
  EXPECT_TRUE(VecNear(t.local_scale(), Vec3(1)));
}

TEST_F(TransformTweens, RotatesTheShortestWay) {
  struct Case {
    float from, to, halfway;
  };
  // From 350 to 10 is 20 degrees through 0, where plain interpolation would pass through 180. From
  // 270 to 0 the middle is 315, read as -45.
  for (const Case c : {Case{350, 10, 0}, Case{10, 350, 0}, Case{0, 90, 45}, Case{270, 0, -45}}) {
    t.set_euler_angles(Vec3(0, c.from, 0));
    rotate(t, Vec3(0, c.to, 0), 1.0f, RotateMode::Shortest, m).set_ease(Ease::InQuad);
    m.step(std::sqrt(0.5f), 0.0f);  // InQuad reaches half way at t = sqrt(1/2)
    EXPECT_NEAR(yaw_of(t), c.halfway, 1e-2f) << c.from << " -> " << c.to;
    // Also ends the tween, so it cannot disturb the next case.
    m.step(1.0f, 1.0f);
    // Compares modulo a full turn: 350 is read as -10, and the difference of -360 folds to 0.
    EXPECT_NEAR(std::remainder(yaw_of(t) - c.to, 360.0f), 0.0f, 1e-2f);
  }
}

TEST_F(TransformTweens, EulerModeTurnsPast360) {
  t.set_local_euler_angles(Vec3(0, 180, 0));
  rotate_local(t, Vec3(0, 360, 0), 0.5f, RotateMode::Euler, m);
  m.step(0.25f, 0.25f);
  // The angles themselves are interpolated, so 360 is not taken as 0 and half way is 270.
  EXPECT_NEAR(t.local_euler_angles().y, 270.0f, 1e-3f);
}

TEST_F(TransformTweens, LookAtTurnsTowardsThePoint) {
  t.set_position(Vec3(0));
  look_at(t, Vec3(5, 0, 0), 0.2f, m);
  m.step(0.2f, 0.2f);
  EXPECT_TRUE(VecNear(t.forward(), Vec3(1, 0, 0)));
}

TEST_F(TransformTweens, PathMovePassesThroughEveryWaypointAndEndsOnTheLast) {
  t.set_position(Vec3(0, 0, 0));
  const std::vector<Vec3> wps = {Vec3(1, 1, 0), Vec3(2, -1, 0), Vec3(3, 0.5f, 1), Vec3(5, 0, 0)};
  path_move(t, wps, 4.0f, 10, m).set_ease(Ease::InOutQuad);
  std::vector<float> nearest(wps.size(), std::numeric_limits<float>::max());
  for (int i = 0; i < 4000; ++i) {
    // Small steps matter: with coarse ones the box could jump past a waypoint without being
    // sampled near it.
    m.step(0.001f, 0.001f);
    for (std::size_t k = 0; k < wps.size(); ++k)
      nearest[k] = std::min(nearest[k], glm::length(t.position() - wps[k]));
  }
  // 4000 rounded steps may add up to slightly less than 4 s; this one makes sure the move ends.
  m.step(0.01f, 0.01f);
  for (std::size_t k = 0; k < wps.size(); ++k) EXPECT_LT(nearest[k], 0.01f) << "waypoint " << k;
  EXPECT_TRUE(VecNear(t.position(), wps.back()));
  EXPECT_EQ(m.active_count(), 0);
}

TEST_F(TransformTweens, ShakeReturnsToWhereItStarted) {
  t.set_position(Vec3(1, 2, 3));
  shake_position(t, 0.25f, 0.2f, 100, 360.0f, true, m);
  m.step(0.1f, 0.1f);
  // Checks only that the box has moved, not where to.
  EXPECT_GT(glm::length(t.position() - Vec3(1, 2, 3)), 0.0f);
  m.step(0.2f, 0.2f);
  EXPECT_TRUE(VecNear(t.position(), Vec3(1, 2, 3)));
}

TEST_F(TransformTweens, KeyedByTransformAndDieWithTheirObject) {
  int done = 0;
  move(t, Vec3(0, 9, 0), 1.0f, m).on_complete([&] { ++done; });
  EXPECT_TRUE(m.is_tweening(&t));
  m.step(0.5f, 0.5f);
  box.destroy();
  // Frees the transform in mid-tween. The references t and box are dead from here on and must not
  // be used.
  scene.flush_destroyed();
  m.step(1.0f, 1.0f);  // must not touch the freed transform nor call back
  EXPECT_EQ(done, 0);
  EXPECT_EQ(m.active_count(), 0);
}

TEST(CatmullRomPath, MeetsEachWaypointAtSegmentEnds) {
  CatmullRomPath p;
  const Vec3 wps[] = {Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 2, 2)};
  p.build(Vec3(0), wps, 5);
  // Three waypoints plus the start make three segments, and the loop below indexes them all.
  ASSERT_EQ(p.segment_count(), 3);
  EXPECT_TRUE(VecNear(p.at_segment(0, 0.0f), Vec3(0)));
  for (int s = 0; s < 3; ++s) EXPECT_TRUE(VecNear(p.at_segment(s, 1.0f), wps[s]));
  EXPECT_TRUE(VecNear(p.at(0.0f), Vec3(0)));
  EXPECT_TRUE(VecNear(p.at(1.0f), wps[2]));
  EXPECT_GT(p.length(), 1.0f + 1.0f + std::sqrt(5.0f) - 1e-3f);  // at least the chords
}

TEST(CatmullRomPath, FollowsAStraightLineEvenly) {
  CatmullRomPath p;
  const Vec3 wps[] = {Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0)};
  p.build(Vec3(0), wps, 10);
  EXPECT_NEAR(p.length(), 3.0f, 1e-4f);
  // The argument is a share of the path's length: 0.25 of 3 gives x = 0.75.
  for (float f : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_TRUE(VecNear(p.at(f), Vec3(3.0f * f, 0, 0), 1e-3f));
}

}  // namespace
}  // namespace engine
