// A camera looks along its object's +z with +y up. Pixels are measured like engine/core/input.h:
// x right, y down from the top-left corner of the screen.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/ray.h"

namespace engine {

enum class ClearFlags { Colour, DepthOnly, Nothing };

// Normalised part of the screen the camera draws into, from the top-left corner.
struct Viewport {
  float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
};

class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographic_size = 5.f;  // half the view's height in world units
  float field_of_view = 60.f;     // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.f;
  float depth = 0.f;  // cameras draw in increasing depth
  LayerMask culling_mask = Layers::kAll;
  ClearFlags clear_flags = ClearFlags::Colour;
  Color clear_colour{0.19f, 0.30f, 0.47f, 1.f};
  Viewport viewport;

  // The first enabled camera tagged "MainCamera" on an active object of the current scene.
  static Camera* main();

  // Width / height of the viewport on a screen of that size.
  float aspect(float screen_w, float screen_h) const;
  // World -> view: camera at the origin looking along +z, y up (left-handed).
  Mat4 view_matrix() const;
  // View -> clip for GL (depth -1 at near, +1 at far).
  Mat4 projection_matrix(float aspect) const;

  // Ray from the near plane through the pixel (direction unit length).
  Ray screen_point_to_ray(const Vec2& pixel, float screen_w, float screen_h) const;
  // (pixel x, pixel y, distance in front of the camera along its +z).
  Vec3 world_to_screen_point(const Vec3& world, float screen_w, float screen_h) const;
  // Inverse of world_to_screen_point: z is the distance in front of the camera.
  Vec3 screen_to_world_point(const Vec3& screen, float screen_w, float screen_h) const;

  const char* type_name() const override { return "Camera"; }
  void load(const Fields& fields) override;
};

}  // namespace engine
