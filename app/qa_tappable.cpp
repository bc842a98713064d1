/*
 * Measures how large a square of an object takes a press, by trying points over it.
 * LargestTapSquare gets the object's pixel rect, from UiPixelRect for UI or from ColliderExtent
 * through a camera for a scene object, and trims it to the safe area. It lays a grid over what is
 * left and asks PressReachesUi or PressReachesScene about the points that no HUD rect holds. A
 * table of two grid rows turns those answers into the largest square, which goes to the caller
 * with a reason text.
 */
#include "app/qa_tappable.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/qa_visibility.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_screen.h"
#include "game/model/battle_mgr.h"
#include "game/scene/ware_house_hits.h"

namespace curio {
namespace {

// Grows a pixel rect to hold p.
void Hold(engine::UiRect& r, bool& any, engine::Vec2 p) {
  if (!any) {
    r.min = r.max = p;
    any = true;
    return;
  }
  r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
  r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
}

// The projected rect of every enabled collider of the object and its active descendants.
void ColliderExtent(const engine::Camera& cam, const engine::GameObject& o, engine::Vec2 screen,
                    engine::UiRect& r, bool& any) {
  // An object adds one shape, and an enabled box wins over a sphere. A sphere is measured by the
  // cube around it, so the rect can be wider than the ball; the ray test later rejects presses
  // that miss.
  engine::Vec3 centre{0.f}, half{0.f};
  bool has = false;
  if (auto* box = o.get_component<engine::BoxCollider>(); box && box->enabled()) {
    centre = box->centre;
    half = box->size * 0.5f;
    has = true;
  } else if (auto* ball = o.get_component<engine::SphereCollider>(); ball && ball->enabled()) {
    centre = ball->centre;
    half = engine::Vec3(ball->radius);
    has = true;
  }
  if (has)
    for (int i = 0; i < 8; ++i) {
      const engine::Vec3 local = centre + engine::Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                       (i & 4) ? half.z : -half.z);
      const engine::Vec3 p =
          cam.world_to_screen_point(o.transform().transform_point(local), screen.x, screen.y);
      // A corner behind the camera has no usable pixel, so it is skipped and the rect spans the
      // corners in front.
      if (p.z > 0.f) Hold(r, any, {p.x, p.y});
    }
  for (const engine::Transform* t : o.transform().children()) {
    const engine::GameObject& child = t->game_object();
    if (child.active_self() && !child.is_destroyed()) ColliderExtent(cam, child, screen, r, any);
  }
}

// The object itself or one of its descendants.
bool Within(const engine::GameObject& hit, const engine::GameObject& o) {
  // Climbs from the hit only, so a hit on a parent of o does not count, unlike with
  // RelatedObjects.
  for (const engine::Transform* t = &hit.transform(); t; t = t->parent())
    if (&t->game_object() == &o) return true;
  return false;
}

bool TakesPointer(const engine::GameObject& o) {
  auto* g = o.get_component<engine::Graphic>();
  return g && g->enabled() && g->raycast_target();
}

// A control that takes the pointer is reached where the UI ray cast picks it (a small
// button's grown rect included); a place that takes none (a drop stand) where its rect or
// UiCollider lies and nothing but its own window's catcher is on top.
bool PressReachesUi(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 p,
                    const engine::UiScreen& ui) {
  const engine::UiHit top = engine::UiRaycast::pick(scene, p, ui);
  if (top && Within(*top.object, o)) return true;
  if (TakesPointer(o)) return false;
  bool inside = engine::UiRaycast::hits(o, p, ui);
  if (!inside && o.get_component<engine::UiCollider>()) {
    const engine::UiHit c = engine::UiRaycast::pick_collider(scene, p, ui);
    inside = c && RelatedObjects(*c.object, o);
  }
  // With nothing picked on top, being inside is enough. Otherwise the top hit must be a relative
  // of o, here including a parent panel, or the window's see-through catcher.
  return inside && (!top || RelatedObjects(*top.object, o) || WindowsOwnCatcher(*top.object, o));
}

bool PressReachesScene(const engine::Scene& scene, const engine::GameObject& o, const engine::Camera& cam,
                       engine::Vec2 p, engine::Vec2 screen, const engine::UiScreen& ui) {
  if (engine::UiRaycast::pick(scene, p, ui)) return false;  // a window or button takes it
  const engine::Ray ray = cam.screen_point_to_ray(p, screen.x, screen.y);
  // The warehouse's own rule: junk and money give way to a piece behind them.
  const auto hit =
      BattleMgr::Instance().State() == BattleState::Search
          ? WareHouseHits::Pick(scene, ray)
          : engine::Physics::raycast(scene, ray, engine::Physics::kInfinity, engine::Layers::kAll);
  return hit && RelatedObjects(*hit->object, o);
}

}  // namespace

bool UiPixelRect(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 screen,
                 engine::UiRect& out) {
  auto* rect = o.get_component<engine::RectTransform>();
  if (!rect) return false;
  engine::UiRect local = rect->rect();
  if (auto* col = o.get_component<engine::UiCollider>()) {
    const engine::Vec4 pad = col->padding();  // left, bottom, right, top
    local.min -= engine::Vec2(pad.x, pad.y);
    local.max += engine::Vec2(pad.z, pad.w);
  }
  engine::Canvas* canvas = rect->canvas();
  const engine::Camera* cam = nullptr;
  // cam stays null for a canvas that is not in world mode, and the corner loop then converts
  // through UiScreen. A world canvas without its own camera borrows the enabled one of greatest
  // depth that draws o's layer.
  if (canvas && canvas->mode() == engine::CanvasMode::World) {
    cam = canvas->camera();
    if (!cam) {
      for (const engine::Camera* c : scene.cameras())
        if (c->is_active_and_enabled() && engine::Layers::contains(c->culling_mask, o.layer()) &&
            (!cam || c->depth > cam->depth))
          cam = c;
    }
    if (!cam) return false;
  }
  const engine::UiScreen ui = engine::UiScreen::current();
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const engine::Vec3 world = o.transform().transform_point(
        engine::Vec3((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y, 0.f));
    if (!cam) {
      Hold(out, any, ui.to_pixels(engine::Vec2(world.x, world.y)));
      continue;
    }
    const engine::Vec3 p = cam->world_to_screen_point(world, screen.x, screen.y);
    // One corner behind the camera fails the whole rect, unlike in ColliderExtent. out may already
    // hold earlier corners by then, so it is meaningful only when the result is true.
    if (p.z <= 0.f) return false;
    Hold(out, any, {p.x, p.y});
  }
  return any;
}

bool LargestTapSquare(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 screen,
                      const std::vector<engine::UiRect>& hud, TapSquare& out, std::string& why) {
  out = TapSquare{};
  const engine::UiScreen ui = engine::UiScreen::current();
  const bool isUi = o.get_component<engine::RectTransform>() != nullptr;
  const engine::Camera* cam = nullptr;
  if (isUi) {
    if (!UiPixelRect(scene, o, screen, out.extent)) {
      why = "its rect cannot be placed on the screen";
      return false;
    }
  } else {
    cam = CameraDrawingPart(scene, o);
    if (!cam) {
      why = "no camera that is on draws a mesh of it";
      return false;
    }
    bool any = false;
    ColliderExtent(*cam, o, screen, out.extent, any);
    if (!any) {
      why = "it has no collider in front of the camera";
      return false;
    }
  }
  const engine::UiRect safe{{kQaSafeInset, kQaSafeInset}, {screen.x - kQaSafeInset, screen.y - kQaSafeInset}};
  // A control's grown rect (engine/ui/ui_raycast.h) reaches a fingertip around its centre.
  engine::UiRect sampled = out.extent;
  // Only the sampled area grows; out.extent keeps the real rect for the messages. PressReachesUi
  // still decides whether the added margin takes a press.
  if (isUi) {
    const engine::Vec2 c = sampled.center();
    const engine::Vec2 half(engine::kUiMinTouchPixels * 0.5f);
    sampled.min = {std::min(sampled.min.x, c.x - half.x), std::min(sampled.min.y, c.y - half.y)};
    sampled.max = {std::max(sampled.max.x, c.x + half.x), std::max(sampled.max.y, c.y + half.y)};
  }
  const engine::UiRect area = sampled.intersect(safe);
  const std::string extent = fmt::format("its rect ({:.0f}, {:.0f})-({:.0f}, {:.0f})", out.extent.min.x,
                                         out.extent.min.y, out.extent.max.x, out.extent.max.y);
  if (area.empty()) {
    why = extent + " lies outside the safe area";
    return false;
  }
  // Samples every `step` pixels (finer than a tenth of a fingertip), then the largest square
  // of samples where a press lands on it.
  const float step = std::max(2.f, std::ceil(std::sqrt(area.width() * area.height() / 40000.f)));
  // The step above keeps the grid near 40000 points: an 800 x 600 area gives sqrt(12), rounded up
  // to 4, so 200 x 150 points, while areas up to 160000 square pixels stay at 2. The division
  // drops a leftover strip narrower than a step, and the floor of 1 leaves a thin area at least
  // one sample.
  const int nx = std::max(1, static_cast<int>(area.width() / step));
  const int ny = std::max(1, static_cast<int>(area.height() / step));
  const std::size_t row = static_cast<std::size_t>(nx) + 1;
  // Each row has an extra zero column at the left and both start at zero, so the first row and
  // column need no special case.
  std::vector<int> run(row * 2, 0);  // two rows of the square DP
  int best = 0;
  engine::Vec2 bestAt{0.f, 0.f};
  for (int y = 0; y < ny; ++y) {
    int* cur = &run[static_cast<std::size_t>(y & 1) * row];
    const int* prev = &run[static_cast<std::size_t>((y + 1) & 1) * row];
    cur[0] = 0;
    for (int x = 0; x < nx; ++x) {
      const engine::Vec2 p(area.min.x + (static_cast<float>(x) + 0.5f) * step,
                           area.min.y + (static_cast<float>(y) + 0.5f) * step);
      bool good =
          std::none_of(hud.begin(), hud.end(), [&](const engine::UiRect& r) { return r.contains(p); });
      if (good)
        good = isUi ? PressReachesUi(scene, o, p, ui) : PressReachesScene(scene, o, *cam, p, screen, ui);
      // The value is the side, in samples, of the largest good square whose bottom right sample is
      // this one. It is one more than the smallest of the left, upper and diagonal neighbours: 3,
      // 2 and 2 give 3. A bad sample resets it to 0.
      cur[x + 1] = good ? 1 + std::min({cur[x], prev[x + 1], prev[x]}) : 0;
      if (cur[x + 1] > best) {
        best = cur[x + 1];
        // p is the middle of its cell, so half a step more is the square's bottom right corner.
        // With step 2 and best 22 at p (101, 101), the corner is (102, 102) and the centre (80,
        // 80).
        const float half = static_cast<float>(best) * step * 0.5f;
        bestAt = {p.x + step * 0.5f - half, p.y + step * 0.5f - half};
      }
    }
  }
  out.side = static_cast<float>(best) * step;
  out.centre = bestAt;
  // The side is a whole number of steps: at step 2, 22 samples make 44 and pass while 21 make 42
  // and fail.
  if (out.side >= kQaMinTapPixels) {
    why = fmt::format("a {:.0f} px square at ({:.0f}, {:.0f}) takes a tap; {}", out.side, bestAt.x, bestAt.y,
                      extent);
    return true;
  }
  why = best == 0 ? extent + ": no press inside the safe area and clear of the HUD reaches it"
                  : fmt::format(
                        "the largest square that takes a tap is {:.0f} px at ({:.0f}, {:.0f}), under "
                        "{:.0f} px; {}",
                        out.side, bestAt.x, bestAt.y, kQaMinTapPixels, extent);
  return false;
}

}  // namespace curio
