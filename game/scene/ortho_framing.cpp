/*
 * Finds an orthographic size and camera slide by turning each world box into an extent in camera
 * space, then into limits on the slide. MeshBox, RectBox and Joined build the world boxes, and
 * PixelRectOf gives screen rectangles in the same pixels as the allowed regions. FitOrtho tries
 * growing sizes until the limits of all regions agree on both axes. ShiftedPosition then turns the
 * resulting slide into a camera position.
 */
#include "game/scene/ortho_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/render_components.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "game/scene/screen_rects.h"

namespace curio {
namespace {

struct Span {
  float lo, hi;
};

// The box's extent along the camera's right (x) and up (y), from the camera.
void ViewExtent(const engine::Transform& pose, const FramedBox& b, Span& across, Span& up) {
  // Starts inside out, so the first corner replaces both ends.
  across = {1e9f, -1e9f};
  up = {1e9f, -1e9f};
  // The three low bits of i choose the corner's signs: i = 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 c =
        b.centre + engine::Vec3((i & 1) ? b.half.x : -b.half.x, (i & 2) ? b.half.y : -b.half.y,
                                (i & 4) ? b.half.z : -b.half.z);
    const engine::Vec3 v = pose.inverse_transform_direction(c - pose.position());
    across = {std::min(across.lo, v.x), std::max(across.hi, v.x)};
    up = {std::min(up.lo, v.y), std::max(up.hi, v.y)};
  }
}

// The first point makes a box of zero size, and later ones stretch it. A box from -1 to 1 on an
// axis that takes in 3 becomes -1 to 3, stored as centre 1 and half 2.
void Include(FramedBox& b, bool& any, const engine::Vec3& p) {
  if (!any) {
    b = {p, engine::Vec3(0.f)};
    any = true;
    return;
  }
  const engine::Vec3 lo = glm::min(b.centre - b.half, p);
  const engine::Vec3 hi = glm::max(b.centre + b.half, p);
  b = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Takes each mesh as a unit cube about its local origin, placed by its transform. A hidden
// renderer leaves out only its own mesh, while an inactive child leaves out its whole branch. The
// active state of the starting transform itself isn't checked.
void IncludeMeshes(const engine::Transform& t, FramedBox& b, bool& any) {
  if (const auto* m = t.game_object().get_component<engine::MeshRenderer>(); m && m->enabled() && m->visible)
    for (int i = 0; i < 8; ++i)
      Include(b, any,
              t.transform_point(
                  engine::Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f)));
  for (const engine::Transform* c : t.children())
    if (c->game_object().active_self() && !c->game_object().is_destroyed()) IncludeMeshes(*c, b, any);
}

}  // namespace

OrthoFit FitOrtho(const engine::Transform& pose, std::span<const FramedRegion> regions, float w, float h,
                  float minSize, float maxSize) {
  // inverse_transform_direction scales by the pose's scale; a camera's is one.
  std::vector<Span> across(regions.size()), up(regions.size());
  for (size_t i = 0; i < regions.size(); ++i) ViewExtent(pose, regions[i].box, across[i], up[i]);
  OrthoFit fit;
  // minSize must be above zero, since growth is by a factor and k divides by the size. The cap
  // makes maxSize itself the last size tried.
  for (float size = minSize;; size = std::min(maxSize, size * 1.01f)) {
    const float k = h / (2.f * size);  // pixels a world unit
    // Screen x = w/2 + (v.x - shift.x) k and y = h/2 - (v.y - shift.y) k, so each region
    // bounds the shift on both sides.
    Span sx{-1e9f, 1e9f}, sy{-1e9f, 1e9f};
    for (size_t i = 0; i < regions.size(); ++i) {
      const engine::UiRect& a = regions[i].allowed;
      // With w = 600, k = 100, an allowed x from 100 to 500 and an extent from -1 to 3, the lower
      // bound is 3 - 2 = 1 and the upper is -1 + 2 = 1, so only a shift of 1 fits. With no regions
      // the bounds stay wide open and the shift is 0.
      sx = {std::max(sx.lo, across[i].hi - (a.max.x - w * 0.5f) / k),
            std::min(sx.hi, across[i].lo - (a.min.x - w * 0.5f) / k)};
      sy = {std::max(sy.lo, up[i].hi - (h * 0.5f - a.min.y) / k),
            std::min(sy.hi, up[i].lo - (h * 0.5f - a.max.y) / k)};
    }
    fit.whole = sx.lo <= sx.hi && sy.lo <= sy.hi;
    fit.size = size;
    // Out of room: the middle of the crossed bounds shares the miss between the two sides.
    auto nearest = [&](const Span& s) {
      // Bounds 1 to 3 give 1, the value closest to no shift; crossed bounds 2 and 1 give 1.5, half
      // a unit off on either side.
      return s.lo <= s.hi ? std::clamp(0.f, s.lo, s.hi) : (s.lo + s.hi) * 0.5f;
    };
    fit.shift = {nearest(sx), nearest(sy)};
    if (fit.whole || size >= maxSize) return fit;
  }
}

engine::Vec3 ShiftedPosition(const engine::Transform& pose, engine::Vec2 shift) {
  const engine::Vec3 fwd = pose.forward();
  // For a forward of (0, -0.6, 0.8) and an up of (0, 0.8, 0.6), the slide direction becomes (0, 0,
  // 1.67), which still moves the view one unit along its own up. A nearly level view keeps the
  // plain up, because the division would make the step huge.
  engine::Vec3 up = pose.up();
  // Up the view along the ground: up plus as much of the view direction as cancels its height.
  if (std::abs(fwd.y) > 0.1f) up -= fwd * (up.y / fwd.y);
  return pose.position() + pose.right() * shift.x + up * shift.y;
}

bool MeshBox(const engine::Transform& t, FramedBox& out) {
  bool any = false;
  IncludeMeshes(t, out, any);
  return any;
}

// The box is aligned to the world axes, so a turned rect gets a box larger than itself.
bool RectBox(const engine::Transform& t, FramedBox& out) {
  const auto* rect = t.game_object().get_component<engine::RectTransform>();
  if (rect == nullptr) return false;
  const engine::UiRect local = rect->rect();
  bool any = false;
  for (int i = 0; i < 4; ++i)
    Include(out, any,
            t.transform_point(
                engine::Vec3((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y, 0.f)));
  return any;
}

FramedBox Joined(const FramedBox& a, const FramedBox& b) {
  const engine::Vec3 lo = glm::min(a.centre - a.half, b.centre - b.half);
  const engine::Vec3 hi = glm::max(a.centre + a.half, b.centre + b.half);
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool PixelRectOf(const engine::Transform& t, engine::UiRect& out) {
  engine::UiRect units;
  if (!ScreenRectOf(t, units)) return false;
  const engine::UiScreen screen = engine::UiScreen::current();
  const engine::Vec2 a = screen.to_pixels(units.min), b = screen.to_pixels(units.max);
  // The conversion can swap which corner is the smaller, as when an axis changes direction, so min
  // and max are sorted again.
  out = {glm::min(a, b), glm::max(a, b)};
  return true;
}

}  // namespace curio
