// Transform: Euler convention, world/local conversions, reparenting, cached world values.
#include "engine/scene/transform.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/rotation.h"
#include "engine/scene/scene.h"
#include "tests/common/vec_near.h"

namespace engine {
namespace {

using curio::testing::VecNear;

// Rotations are checked by what they do to known vectors, and transforms by building small trees
// in a local Scene, setting values on one level and reading them back on another. World values
// combine the parent's scale, rotation and position in that order, and world setters have to undo
// them to find the local value to store. The other tests cover links between transforms:
// reparenting, refused loops and sibling order. Angles are in degrees, and vectors are compared
// with a tolerance.
struct EulerCase {
  Vec3 euler;
  Vec3 in;
  Vec3 out;
};

TEST(Rotation, EulerAnglesFollowTheWorldConvention) {
  const EulerCase cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right turns forward into right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch down turns forward into down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll turns right into up
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
      // z first, then x, then y (other orders give (0, 0, -1) and (1, 0, 0) here).
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
      {{90, 90, 90}, {0, 0, 1}, {0, -1, 0}},
  };
  // For (90, 90, 90), right is rolled to up, pitched to forward and then yawed back to right.
  // Forward is untouched by the roll, pitched to down and untouched by the yaw.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    EXPECT_TRUE(VecNear(euler_to_quat(c.euler) * c.in, c.out));
  }
}

TEST(Rotation, QuaternionToEulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-30, 200, 45}, {0, 35.731f, 0}, {80, -170, -10}, {359, 1, 0}};
  for (const Vec3& e : cases) {
    // The angles need not come back as given: -30 lies outside the range checked below. That is
    // why the rotations are compared too.
    const Vec3 back = quat_to_euler(euler_to_quat(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    // Same rotation (angles may differ by a full turn).
    const Quat a = euler_to_quat(e), b = euler_to_quat(back);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f);
  }
  // Gimbal lock still gives the same rotation.
  const Quat g = euler_to_quat({90, 30, 20});
  EXPECT_NEAR(std::abs(glm::dot(g, euler_to_quat(quat_to_euler(g)))), 1.f, 1e-4f);
}

TEST(Transform, ComposesParentPositionRotationAndScale) {
  Scene scene;
  auto& parent = scene.create("parent");
  auto& child = scene.create("child", &parent.transform());
  parent.transform().set_local_position({10, 0, 0});
  parent.transform().set_local_euler_angles({0, 90, 0});
  parent.transform().set_local_scale({2, 2, 2});
  child.transform().set_local_position({0, 0, 1});
  // (0, 0, 1) scaled by 2 is (0, 0, 2), yawed by 90 is (2, 0, 0), plus the parent position gives
  // (12, 0, 0).
  EXPECT_TRUE(VecNear(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(VecNear(child.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(VecNear(child.transform().lossy_scale(), {2, 2, 2}));
  // The same steps undone backwards: subtract to (2, 0, 0), turn back to (0, 0, 2), halve to (0,
  // 0, 1).
  EXPECT_TRUE(VecNear(parent.transform().inverse_transform_point({12, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(VecNear(parent.transform().transform_point({0, 1, 1}), {12, 2, 0}));
  // A later change of the parent reaches the cached child.
  parent.transform().set_local_position({0, 5, 0});
  // The position was read above, so a stale cached value would still say (12, 0, 0).
  EXPECT_TRUE(VecNear(child.transform().position(), {2, 5, 0}));
}

TEST(Transform, SettingWorldValuesUnderARotatedParent) {
  Scene scene;
  auto& parent = scene.create("parent");
  auto& child = scene.create("child", &parent.transform());
  parent.transform().set_local_position({1, 2, 3});
  parent.transform().set_local_euler_angles({0, 35.731f, 0});
  child.transform().set_position({5, 5, 5});
  EXPECT_TRUE(VecNear(child.transform().position(), {5, 5, 5}));
  child.transform().set_euler_angles({0, 0, 0});
  EXPECT_TRUE(VecNear(child.transform().forward(), {0, 0, 1}));
  // World yaw 0 under a parent at 35.731 needs local yaw -35.731, which reads back as 324.269.
  EXPECT_TRUE(VecNear(child.transform().local_euler_angles(), {0, 360 - 35.731f, 0}, 1e-3f));
}

TEST(Transform, ReparentingKeepsWorldOrLocalValues) {
  struct Case {
    Transform::Keep keep;
    Vec3 world_after;
    Vec3 local_after;
    Vec3 world_scale;
  };
  // The new parent stands at (0, 0, 2), turned 180 degrees and scaled 2.
  const Case cases[] = {
      {Transform::Keep::World, {1, 1, 1}, {-0.5f, 0.5f, 0.5f}, {3, 3, 3}},
      {Transform::Keep::Local, {-2, 2, 0}, {1, 1, 1}, {6, 6, 6}},
  };
  // Keeping world: (1, 1, 1) less the parent position is (1, 1, -1), turned (-1, 1, 1), halved
  // (-0.5, 0.5, 0.5). Keeping local: (1, 1, 1) doubled and turned is (-2, 2, -2), plus (0, 0, 2)
  // gives (-2, 2, 0), and the scale grows from 3 to 6.
  for (const auto& c : cases) {
    Scene scene;
    auto& target = scene.create("target");
    target.transform().set_local_position({0, 0, 2});
    target.transform().set_local_euler_angles({0, 180, 0});
    target.transform().set_local_scale({2, 2, 2});
    auto& o = scene.create("o");
    o.transform().set_local_position({1, 1, 1});
    o.transform().set_local_scale({3, 3, 3});
    o.transform().set_parent(&target.transform(), c.keep);
    EXPECT_TRUE(VecNear(o.transform().position(), c.world_after));
    EXPECT_TRUE(VecNear(o.transform().local_position(), c.local_after));
    EXPECT_TRUE(VecNear(o.transform().lossy_scale(), c.world_scale));
    EXPECT_EQ(o.transform().parent(), &target.transform());
    // o has left the root list, so only target is in it.
    EXPECT_EQ(scene.roots().size(), 1u);
  }
}

TEST(Transform, AParentScaledToNothingKeepsNumbersFinite) {
  Scene scene;
  auto& money = scene.create("money");
  money.transform().set_local_position({1, 2, 3});
  money.transform().set_local_scale({0, 0, 0});
  auto& o = scene.create("o");
  o.transform().set_position({1, 2, 4});
  o.transform().set_parent(&money.transform());
  // The offset from the parent is (0, 0, 2). Dividing it by the parent's scale of 0 would store
  // NaN in x and y and infinity in z.
  o.transform().set_position({1, 2, 5});
  const Vec3 p = o.transform().local_position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  money.transform().set_local_scale({1, 1, 1});
  // This holds only if the stored local position is (0, 0, 2), as if the zero scale had counted as
  // 1.
  EXPECT_TRUE(VecNear(o.transform().position(), {1, 2, 5}));
}

TEST(Transform, RefusesToBecomeItsOwnAncestor) {
  Scene scene;
  auto& a = scene.create("a");
  auto& b = scene.create("b", &a.transform());
  // Detaching and attaching again shows that legal moves work before the illegal one is tried.
  b.transform().set_parent(nullptr);
  b.transform().set_parent(&a.transform());
  // This would make a loop in which a walk up the parents never ends. The refused call leaves both
  // links as they were.
  a.transform().set_parent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(Transform, SiblingIndexMovesWithinTheParentAndClamps) {
  Scene scene;
  auto& p = scene.create("p");
  for (const char* n : {"a", "b", "c", "d"}) scene.create(n, &p.transform());
  auto names = [&] {
    std::string s;
    for (Transform* c : p.transform().children()) s += c->game_object().name();
    return s;
  };
  // The index counts after the object is taken out: "bcd" with a put in at 2 is "bcad". Counting
  // before removal would give "bacd".
  p.find("a")->transform().set_sibling_index(2);
  EXPECT_EQ(names(), "bcad");
  // Below the range means first, and 99 further down means last.
  p.find("d")->transform().set_sibling_index(-5);
  EXPECT_EQ(names(), "dbca");
  p.find("d")->transform().set_sibling_index(99);
  EXPECT_EQ(names(), "bcad");
  EXPECT_EQ(p.find("a")->transform().sibling_index(), 2);
  // Roots have sibling indices too.
  auto& q = scene.create("q");
  // q was created after p, so without this call it would not be at the front.
  q.transform().set_as_first_sibling();
  EXPECT_EQ(scene.roots().front(), &q.transform());
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Scene scene;
  auto& o = scene.create("o");
  o.transform().set_position({1, 0, 1});
  // Straight ahead, to the right, almost straight up, and behind and above. The third stays just
  // off the vertical, where forward and up would be parallel.
  const Vec3 targets[] = {{1, 0, 5}, {5, 0, 1}, {1, 4, 1.0001f}, {-3, 2, -7}};
  for (const Vec3& t : targets) {
    o.transform().look_at(t);
    EXPECT_TRUE(VecNear(o.transform().forward(), glm::normalize(t - Vec3(1, 0, 1))));
  }
  // Forward alone says nothing about roll. For a target at the same height up must be exactly
  // vertical, whatever tilt the last target left.
  o.transform().look_at({5, 0, 1});
  EXPECT_TRUE(VecNear(o.transform().up(), {0, 1, 0}));
}

}  // namespace
}  // namespace engine
