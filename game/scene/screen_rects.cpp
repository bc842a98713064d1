/*
 * Computes the screen rectangle of a transform by collecting projected points. ScreenRectOf takes
 * the four corners of a RectTransform, or else lets IncludeMeshes walk the object tree and add the
 * eight box corners of each visible mesh. CameraDrawing is asked per mesh object, so parts on
 * different layers may be projected by different cameras. Points behind a camera are left out, and
 * the rectangle spans the rest.
 */
#include "game/scene/screen_rects.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"

namespace curio {
namespace {

// Adds the point to the rect; `any` says whether the rect holds a point yet.
void Include(engine::UiRect& r, bool& any, engine::Vec2 p) {
  // The first point replaces the rect, so its initial value never counts: (3, 4) and then (5, 1)
  // give (3, 1) to (5, 4).
  if (!any) {
    r = {p, p};
    any = true;
    return;
  }
  r.min = glm::min(r.min, p);
  r.max = glm::max(r.max, p);
}

// The world point through the camera, in units; false behind the camera.
bool Project(const engine::Camera& cam, const engine::UiScreen& screen, const engine::Vec3& world,
             engine::Vec2& out) {
  const engine::Vec3 p = cam.world_to_screen_point(world, float(screen.width_px), float(screen.height_px));
  if (p.z <= 0.f) return false;
  out = screen.to_units({p.x, p.y});
  return true;
}

// The mesh's local box: unit primitives, an extrusion's outline and depth.
void LocalBox(const engine::MeshRenderer& m, engine::Vec3& lo, engine::Vec3& hi) {
  if (m.primitive == engine::Primitive::Extrude && !m.points.empty()) {
    // The extrusion is centred on z = 0: a depth of 0.2 reaches from -0.1 to 0.1.
    lo = {m.points[0], -m.depth * 0.5f};
    hi = {m.points[0], m.depth * 0.5f};
    for (const engine::Vec2& p : m.points) {
      // Passing the box's own z back in leaves the depth as set above.
      lo = glm::min(lo, engine::Vec3(p, lo.z));
      hi = glm::max(hi, engine::Vec3(p, hi.z));
    }
    return;
  }
  lo = engine::Vec3(-0.5f);
  hi = engine::Vec3(0.5f);
}

void IncludeMeshes(const engine::GameObject& o, const engine::UiScreen& screen, engine::UiRect& r,
                   bool& any) {
  if (const auto* m = o.get_component<engine::MeshRenderer>(); m && m->enabled() && m->visible) {
    if (const engine::Camera* cam = CameraDrawing(o)) {
      engine::Vec3 lo, hi;
      LocalBox(*m, lo, hi);
      // The bits of k choose the corner: k = 5 takes hi.x, lo.y and hi.z. All eight are needed
      // because a turned box can have any of them outermost.
      for (int k = 0; k < 8; ++k) {
        const engine::Vec3 corner{(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
        engine::Vec2 p;
        if (Project(*cam, screen, o.transform().transform_point(corner), p)) Include(r, any, p);
      }
    }
  }
  // Children are visited even when this object has no visible mesh; an inactive child drops its
  // whole branch.
  for (const engine::Transform* c : o.transform().children())
    if (c->game_object().active_self() && !c->game_object().is_destroyed())
      IncludeMeshes(c->game_object(), screen, r, any);
}

}  // namespace

const engine::Camera* CameraDrawing(const engine::GameObject& o) {
  const engine::Scene& scene = o.scene();
  const engine::Camera* best = nullptr;
  // The highest depth wins, and on a tie the camera met first stays.
  for (const engine::Camera* c : scene.cameras())
    if (c->is_active_and_enabled() && engine::Layers::contains(c->culling_mask, o.layer()) &&
        (best == nullptr || c->depth > best->depth))
      best = c;
  return best;
}

bool ScreenRectOf(const engine::Transform& t, engine::UiRect& out) {
  const engine::GameObject& o = t.game_object();
  if (!o.active_in_hierarchy()) return false;
  const engine::UiScreen screen = engine::UiScreen::current();
  bool any = false;
  engine::UiRect r;
  // A control answers with its own rect alone; its children are not added.
  if (const auto* rect = o.get_component<engine::RectTransform>()) {
    const engine::UiRect local = rect->rect();
    const engine::Canvas* canvas = rect->canvas();
    const bool world = canvas != nullptr && canvas->mode() == engine::CanvasMode::World;
    const engine::Camera* cam = world ? canvas->camera() : nullptr;
    // A world canvas without a camera of its own is measured through the one that draws its layer.
    if (world && cam == nullptr) cam = CameraDrawing(o);
    if (world && cam == nullptr) return false;
    for (int k = 0; k < 4; ++k) {
      const engine::Vec3 corner{(k & 1) ? local.max.x : local.min.x, (k & 2) ? local.max.y : local.min.y,
                                0.f};
      const engine::Vec3 p = t.transform_point(corner);
      // Screen canvases share one space, the screen in units.
      engine::Vec2 u{p.x, p.y};
      if (world && !Project(*cam, screen, p, u)) continue;
      Include(r, any, u);
    }
  } else {
    IncludeMeshes(o, screen, r, any);
  }
  // out keeps its old value when the answer is false.
  if (any) out = r;
  return any;
}

engine::UiRect Grown(const engine::UiRect& r, float by) {
  return {r.min - engine::Vec2(by), r.max + engine::Vec2(by)};
}

engine::UiRect Joined(const engine::UiRect& a, const engine::UiRect& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace curio
