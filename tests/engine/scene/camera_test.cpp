// Camera projections: pixels (y down from the top-left) <-> world, rays through pixels.
#include "engine/scene/camera.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "tests/common/vec_near.h"

namespace engine {
namespace {

using curio::testing::VecNear;
constexpr float kEps = 1e-3f;  // pixels and unit directions

// The members are initialised in the order they are declared, and each needs the one before it:
// the scene creates rig, and rig holds cam. Both are references into the scene, so the order must
// stay.
class CameraTest : public testing::Test {
 protected:
  Scene scene;
  GameObject& rig = scene.create("rig");
  Camera& cam = rig.add_component<Camera>();
};

TEST_F(CameraTest, OrthographicWorldToScreenKnownValues) {
  // Looking along +z from z = -10; a 100 x 200 screen shows 5 x 10 world units.
  rig.transform().set_position({0, 0, -10});
  cam.orthographic = true;
  // This is half the visible height: 10 units over 200 pixels is 20 pixels per unit. The point {1,
  // 0, -5} lands at x = 50 + 20 = 70, with depth -5 + 10 = 5 in world units.
  cam.orthographic_size = 5;
  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {50, 100, 10}},
      {{2.5f, 5, 0}, {100, 0, 10}},
      {{-2.5f, -5, 4}, {0, 200, 14}},
      {{1, 0, -5}, {70, 100, 5}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(VecNear(cam.world_to_screen_point(c.world, 100, 200), c.screen, kEps));
}

TEST_F(CameraTest, PerspectiveWorldToScreenKnownValues) {
  rig.transform().set_position({0, 0, 0});
  // At distance 5 the half height is 5 and, with aspect 2, the half width is 10. The point {-5,
  // -2.5, 5} is therefore half way to the left and bottom edges, at pixel {50, 75}.
  cam.field_of_view = 90;  // tan(45) = 1: at distance d the half height is d
  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  const Case cases[] = {
      {{0, 0, 5}, {100, 50, 5}},  // 200 x 100 screen, aspect 2
      {{10, 5, 5}, {200, 0, 5}},  // top-right corner
      {{-5, -2.5f, 5}, {50, 75, 5}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(VecNear(cam.world_to_screen_point(c.world, 200, 100), c.screen, kEps));
}

TEST_F(CameraTest, TurnedCameraSeesAlongItsForward) {
  rig.transform().set_position({3, 0, 0});
  // The point {10, 0, -1} is 10 - 3 = 7 ahead and 1 to the right, which is the whole half width of
  // a square view of size 1, so it lands on the right edge.
  rig.transform().set_euler_angles({0, 90, 0});  // looks along +x
  cam.orthographic = true;
  cam.orthographic_size = 1;
  // Its right is world -z.
  EXPECT_TRUE(VecNear(cam.world_to_screen_point({10, 0, -1}, 100, 100), {100, 50, 7}, kEps));
  const Ray r = cam.screen_point_to_ray({50, 50}, 100, 100);
  EXPECT_TRUE(VecNear(r.direction, {1, 0, 0}, kEps));
}

// Checks the projections against each other instead of known values, with a camera both moved and
// turned so that a wrong sign or axis order cannot cancel out.
TEST_F(CameraTest, RaysThroughPixelsComeBackToThosePixels) {
  rig.transform().set_position({1, 8, -6});
  rig.transform().set_euler_angles({50, 35.731f, 0});
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    cam.orthographic_size = 3;
    cam.field_of_view = 35;
    // Two opposite corners, the centre and a point near the lower left, since an error in aspect
    // or field of view does not show at the centre.
    const Vec2 pixels[] = {{0, 0}, {225, 400}, {449, 799}, {10, 700}};
    for (const Vec2& px : pixels) {
      SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "persp ") << px.x << "," << px.y);
      const Ray ray = cam.screen_point_to_ray(px, 450, 800);
      EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
      // The origin lies on the near plane.
      EXPECT_NEAR(glm::dot(ray.origin - rig.transform().position(), rig.transform().forward()), cam.near_clip,
                  1e-4f);
      const Vec3 far_point = ray.point_at(20.f);
      // The depth returned in z is needed for the way back: a pixel alone gives only a ray, and z
      // picks the point on it.
      const Vec3 screen = cam.world_to_screen_point(far_point, 450, 800);
      EXPECT_NEAR(screen.x, px.x, 1e-2f);
      EXPECT_NEAR(screen.y, px.y, 1e-2f);
      EXPECT_TRUE(VecNear(cam.screen_to_world_point(screen, 450, 800), far_point, 1e-3f));
    }
  }
}

TEST_F(CameraTest, ViewportLimitsTheDrawnPartOfTheScreen) {
  cam.orthographic = true;
  cam.orthographic_size = 1;
  // The drawn part is 100 x 100 pixels starting at x = 100, so its centre is pixel {150, 50}. Both
  // aspect and pixel positions must follow the viewport and not the full screen.
  cam.viewport = {0.5f, 0.f, 0.5f, 1.f};  // right half of a 200 x 100 screen: square
  EXPECT_FLOAT_EQ(cam.aspect(200, 100), 1.f);
  EXPECT_TRUE(VecNear(cam.world_to_screen_point({0, 0, 1}, 200, 100), {150, 50, 1}, kEps));
  EXPECT_TRUE(VecNear(cam.world_to_screen_point({1, 1, 1}, 200, 100), {200, 0, 1}, kEps));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // The rig already has an enabled camera, but without the tag it does not count.
  EXPECT_EQ(Camera::main(), nullptr);
  auto& other = scene.create("other");
  other.set_tag("MainCamera");
  auto& second = other.add_component<Camera>();
  // The rig is tagged last yet wins, so the order of tagging does not decide; its camera was added
  // first.
  rig.set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), &cam);
  cam.set_enabled(false);
  EXPECT_EQ(Camera::main(), &second);
  // The camera itself stays enabled here; an inactive object is enough to rule it out.
  other.set_active(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
