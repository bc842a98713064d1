// Ray casts: nearest hit, layer masks, distance limits, disabled and inactive colliders.
#include "engine/scene/physics.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Unit boxes along +z at z = 5 ("near"), 10 ("far"); a sphere of radius 1 at z = 15 ("ball").
struct Rig {
  Rig() {
    near_box.transform().set_position({0, 0, 5});
    far_box.transform().set_position({0, 0, 10});
    ball.transform().set_position({0, 0, 15});
    near_box.set_tag("Box");
    far_box.set_tag("ItemPiece");
    far_box.set_layer(Layers::kPiece);
    ball.add_component<SphereCollider>().radius = 1;
  }
  std::string hit_name(float max = Physics::kInfinity, LayerMask mask = Layers::kDefaultRaycast,
                       Ray ray = {{0, 0, 0}, {0, 0, 1}}) {
    auto hit = Physics::raycast(ray, max, mask);
    return hit ? hit->object->name() : "";
  }

  Scene scene;
  GameObject& near_box = scene.create("near");
  GameObject& far_box = scene.create("far");
  GameObject& ball = scene.create("ball");
  BoxCollider& near_col = near_box.add_component<BoxCollider>();
  BoxCollider& far_col = far_box.add_component<BoxCollider>();
};

class Raycast : public testing::Test, public Rig {
 protected:
  using Rig::hit_name;
};

TEST_F(Raycast, ReportsTheNearestHitWithPointAndDistance) {
  auto hit = Physics::raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near_col);
  EXPECT_EQ(hit->object->tag(), "Box");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-5f);
  // Order of registration does not matter: from behind, the ball is nearest.
  EXPECT_EQ(hit_name(Physics::kInfinity, Layers::kAll, {{0, 0, 30}, {0, 0, -1}}), "ball");
}

TEST(RaycastCases, SkipsWhatItMayNotHit) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> change;
    float max;
    LayerMask mask;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing changed", [](Rig&) {}, Physics::kInfinity, Layers::kDefaultRaycast, "near"},
      {"too short", [](Rig&) {}, 4.4f, Layers::kDefaultRaycast, ""},
      {"just long enough", [](Rig&) {}, 4.5f, Layers::kDefaultRaycast, "near"},
      {"disabled collider", [](Rig& t) { t.near_col.set_enabled(false); }, Physics::kInfinity,
       Layers::kDefaultRaycast, "far"},
      {"inactive parent",
       [](Rig& t) {
         auto& p = t.scene.create("p");
         t.near_box.transform().set_parent(&p.transform());
         p.set_active(false);
       },
       Physics::kInfinity, Layers::kDefaultRaycast, "far"},
      {"destroyed", [](Rig& t) { t.near_box.destroy(); }, Physics::kInfinity, Layers::kDefaultRaycast, "far"},
      {"mask of pieces only", [](Rig&) {}, Physics::kInfinity, Layers::bit(Layers::kPiece), "far"},
      {"ignore raycast layer", [](Rig& t) { t.near_box.set_layer(Layers::kIgnoreRaycast); },
       Physics::kInfinity, Layers::kDefaultRaycast, "far"},
      {"all layers include it", [](Rig& t) { t.near_box.set_layer(Layers::kIgnoreRaycast); },
       Physics::kInfinity, Layers::kAll, "near"},
      {"everything off",
       [](Rig& t) {
         t.near_col.set_enabled(false);
         t.far_col.set_enabled(false);
         t.ball.set_active(false);
       },
       Physics::kInfinity, Layers::kAll, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig t;
    c.change(t);
    EXPECT_EQ(t.hit_name(c.max, c.mask), c.expected);
  }
}

TEST_F(Raycast, BoxesFollowRotationScaleAndCentre) {
  // Turned 45 degrees about y and stretched 4x along its own x: a ray along x at z = 5 hits
  // the long side where the slanted face crosses it.
  near_box.transform().set_euler_angles({0, 45, 0});
  near_box.transform().set_local_scale({4, 1, 1});
  auto side = Physics::raycast({{-10, 0, 5}, {1, 0, 0}});
  ASSERT_TRUE(side);
  EXPECT_EQ(side->object, &near_box);
  // Local half extents: 2 along the turned x, 0.5 along the turned z; along world x the
  // nearest face is at distance 0.5 * sqrt(2) from the centre.
  EXPECT_NEAR(side->distance, 10.f - 0.5f * std::sqrt(2.f), 1e-4f);
  // The centre offset moves the shape.
  far_col.centre = {0, 3, 0};
  EXPECT_EQ(hit_name(Physics::kInfinity, Layers::kAll, {{0, 3, 20}, {0, 0, -1}}), "far");
  // A box shrunk to nothing cannot be hit (no division by a zero scale).
  far_box.transform().set_local_scale({0, 0, 0});
  EXPECT_EQ(hit_name(Physics::kInfinity, Layers::kAll, {{0, 3, 20}, {0, 0, -1}}), "");
}

TEST_F(Raycast, RaysStartingInsideAShapeDoNotHitIt) {
  EXPECT_EQ(hit_name(Physics::kInfinity, Layers::kAll, {{0, 0, 5}, {0, 0, 1}}), "far");
  EXPECT_EQ(hit_name(Physics::kInfinity, Layers::kAll, {{0, 0, 15}, {0, 0, 1}}), "");
}

TEST_F(Raycast, SphereRadiusScalesWithTheLargestAxis) {
  ball.transform().set_local_scale({1, 3, 1});
  auto hit = Physics::raycast({{0, 2.5f, 30}, {0, 0, -1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &ball);
  EXPECT_NEAR(hit->distance, 15.f - std::sqrt(9.f - 6.25f), 1e-4f);
}

}  // namespace
}  // namespace engine
