// Shared helpers of the UI passes.
#include "engine/ui/ui_tree.h"

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui_tree {

// Carries a pointer from pixels to an element: pointer_on_canvas finds the world point on the
// canvas, then local_point brings it into the element's own space. The clip test and the pixel
// matrix serve passes that walk or draw the same tree.
bool clips(const GameObject& object) {
  if (const RectMask* m = object.get_component<RectMask>(); m && m->enabled()) return true;
  if (const ScrollView* v = object.get_component<ScrollView>(); v && v->enabled()) return true;
  return false;
}

Mat4 units_to_pixels(const UiScreen& screen) {
  const float s = screen.scale();
  Mat4 m(1.f);
  m[0][0] = s;
  // Negative because y turns over: on a 1500 x 2668 screen the scale is 2, so unit y 100 lands at
  // pixel 1334 - 200 = 1134.
  m[1][1] = -s;
  m[3][0] = static_cast<float>(screen.width_px) * 0.5f;
  m[3][1] = static_cast<float>(screen.height_px) * 0.5f;
  return m;
}

std::optional<CanvasPoint> pointer_on_canvas(const Canvas& canvas, Vec2 pixel, const UiScreen& screen) {
  if (canvas.mode() == CanvasMode::Screen) {
    // Screen canvases: the canvas's local space is the screen in units.
    const Vec2 u = screen.to_units(pixel);
    const Vec3 world = canvas.transform().transform_point(Vec3(u, 0.f));
    return CanvasPoint{world, 0.f};
  }
  const Camera* cam = canvas.camera();
  if (!cam) return std::nullopt;
  const Ray ray = cam->screen_point_to_ray(pixel, static_cast<float>(screen.width_px),
                                           static_cast<float>(screen.height_px));
  const Vec3 origin = canvas.transform().position();
  const Vec3 normal = canvas.transform().forward();
  const float denom = glm::dot(ray.direction, normal);
  // A ray almost parallel to the canvas plane would make the division below blow up.
  if (std::abs(denom) < 1e-6f) return std::nullopt;
  // Numerator and denominator change sign together, so a canvas can be met from either side; a
  // negative t means the plane lies behind the ray's origin.
  const float t = glm::dot(origin - ray.origin, normal) / denom;
  if (t < 0.f) return std::nullopt;
  return CanvasPoint{ray.point_at(t), t};
}

Vec2 local_point(const GameObject& object, const Vec3& world) {
  const Vec3 l = object.transform().inverse_transform_point(world);
  return Vec2(l.x, l.y);
}

}  // namespace engine::ui_tree
