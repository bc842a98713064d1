// Camera projection, pixel <-> world conversions.
#include "engine/scene/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The camera's viewport in pixels, with y growing downwards from the top as the conversions below
// use it.
struct PixelRect {
  float x, y, w, h;
};

// Viewport values are fractions of the screen: {0.5, 0, 0.5, 1} on 800 x 600 gives x 400, y 0, w
// 400, h 600. The tiny minimum size keeps later divisions by w and h from dividing by zero.
PixelRect pixel_rect(const Viewport& v, float sw, float sh) {
  return {v.x * sw, v.y * sh, std::max(v.width * sw, 1e-6f), std::max(v.height * sh, 1e-6f)};
}

}  // namespace

// Takes the first match in the scene's camera order, whatever its depth. Null without a current
// scene or a matching camera.
Camera* Camera::main() {
  Scene* s = Scene::current();
  if (!s) return nullptr;
  for (Camera* c : s->cameras()) {
    if (c->is_active_and_enabled() && c->game_object().compare_tag("MainCamera")) return c;
  }
  return nullptr;
}

float Camera::aspect(float sw, float sh) const {
  const PixelRect r = pixel_rect(viewport, sw, sh);
  return r.w / r.h;
}

// Built from position and rotation only, so the object's scale does not affect the view.
Mat4 Camera::view_matrix() const {
  const Transform& t = transform();
  const Mat4 world = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::projection_matrix(float a) const {
  if (orthographic) {
    // orthographic_size is half the visible height: size 5 at aspect 1.5 shows 15 by 10 units.
    const float h = orthographic_size, w = orthographic_size * a;
    return glm::orthoLH_NO(-w, w, -h, h, near_clip, far_clip);
  }
  // Left-handed, looking along +z, with clip depth from -1 to 1. field_of_view is the vertical
  // angle in degrees.
  return glm::perspectiveLH_NO(glm::radians(field_of_view), a, near_clip, far_clip);
}

// The ray starts on the near plane, not at the camera's position.
Ray Camera::screen_point_to_ray(const Vec2& pixel, float sw, float sh) const {
  const PixelRect r = pixel_rect(viewport, sw, sh);
  const float a = r.w / r.h;
  // Normalised device coordinates, y up.
  const float nx = (pixel.x - r.x) / r.w * 2.f - 1.f;
  // Pixel y grows downwards, so it is flipped here.
  const float ny = 1.f - (pixel.y - r.y) / r.h * 2.f;
  const Transform& t = transform();
  const Quat& rot = t.rotation();
  Ray ray;
  if (orthographic) {
    // Orthographic rays are parallel: the pixel moves the origin and leaves the direction alone.
    const Vec3 local(nx * orthographic_size * a, ny * orthographic_size, near_clip);
    ray.origin = t.position() + rot * local;
    ray.direction = glm::normalize(rot * Vec3(0.f, 0.f, 1.f));
  } else {
    const float th = std::tan(glm::radians(field_of_view) * 0.5f);
    const Vec3 dir(nx * th * a, ny * th, 1.f);
    // dir has z = 1, so scaling it by near_clip lands exactly on the near plane. Normalising it
    // first would break that.
    ray.origin = t.position() + rot * (dir * near_clip);
    ray.direction = glm::normalize(rot * dir);
  }
  return ray;
}

Vec3 Camera::world_to_screen_point(const Vec3& world, float sw, float sh) const {
  const PixelRect r = pixel_rect(viewport, sw, sh);
  const float a = r.w / r.h;
  const Transform& t = transform();
  const Vec3 v = glm::inverse(t.rotation()) * (world - t.position());
  float nx, ny;
  if (orthographic) {
    nx = v.x / (orthographic_size * a);
    ny = v.y / orthographic_size;
  } else {
    const float th = std::tan(glm::radians(field_of_view) * 0.5f);
    // Points behind the camera mirror through it, as projections do; z tells them apart.
    const float z = std::abs(v.z) < 1e-6f ? 1e-6f : v.z;
    nx = v.x / (z * th * a);
    ny = v.y / (z * th);
  }
  // z is the distance along the camera's forward axis in world units, not a projected depth.
  // screen_to_world_point expects the same z.
  return Vec3(r.x + (nx + 1.f) * 0.5f * r.w, r.y + (1.f - ny) * 0.5f * r.h, v.z);
}

Vec3 Camera::screen_to_world_point(const Vec3& screen, float sw, float sh) const {
  const PixelRect r = pixel_rect(viewport, sw, sh);
  const float a = r.w / r.h;
  const float nx = (screen.x - r.x) / r.w * 2.f - 1.f;
  const float ny = 1.f - (screen.y - r.y) / r.h * 2.f;
  Vec3 v;
  if (orthographic) {
    v = Vec3(nx * orthographic_size * a, ny * orthographic_size, screen.z);
  } else {
    const float th = std::tan(glm::radians(field_of_view) * 0.5f);
    // The visible area widens with distance: at a 90 degree field of view and aspect 1, the right
    // edge (nx = 1) at z = 10 is 10 units from the axis.
    v = Vec3(nx * th * a * screen.z, ny * th * screen.z, screen.z);
  }
  const Transform& t = transform();
  return t.position() + t.rotation() * v;
}

void Camera::load(const Fields& f) {
  Component::load(f);
  f.read("orthographic", orthographic);
  f.read("size", orthographic_size);
  f.read("fov", field_of_view);
  f.read("near", near_clip);
  f.read("far", far_clip);
  f.read("depth", depth);
  f.read_layer_mask("culling_mask", culling_mask);
  std::string clear;
  // An unknown word is reported and clear_flags keeps its value.
  if (f.read("clear", clear)) {
    if (clear == "colour" || clear == "color")
      clear_flags = ClearFlags::Colour;
    else if (clear == "depth")
      clear_flags = ClearFlags::DepthOnly;
    else if (clear == "nothing")
      clear_flags = ClearFlags::Nothing;
    else
      f.malformed("clear", "colour, depth or nothing");
  }
  f.read_colour("clear_colour", clear_colour);
  Vec4 vp;
  // The four numbers are x, y, width and height, in that order.
  if (f.read("viewport", vp)) viewport = {vp.x, vp.y, vp.z, vp.w};
}

}  // namespace engine
