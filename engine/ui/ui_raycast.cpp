// UI ray casts: walk the canvases top first, the elements in draw order, keep the last hit.
#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// A control that takes a tap: its hit area is never smaller than a fingertip.
bool takes_taps(const GameObject& o) {
  const auto* b = o.get_component<Button>();
  const auto* a = o.get_component<PointerArea>();
  return (b && b->enabled()) || (a && a->enabled());
}

struct Walk {
  Vec3 world{0.f};
  // The canvas points one pixel right of and below the pointer: local units per pixel.
  Vec3 world_dx{0.f}, world_dy{0.f};
  float distance = 0.f;
  Canvas* canvas = nullptr;
  bool colliders = false;
  LayerMask mask = Layers::kAll;
  std::vector<UiHit>* all = nullptr;  // every hit in draw order, when wanted
  UiHit best;

  bool best_grown = false;  // best was taken on a grown rect, not on the drawn one
  bool best_taps = false;   // best takes taps itself

  void record(GameObject& o, Vec2 lp, bool grown = false) {
    // A grown rect gives way to the drawn rect of another control (a neighbour stays
    // tappable over all it shows), never to a panel or picture below it.
    if (grown && best && !best_grown && best_taps) return;
    best_grown = grown;
    best_taps = false;
    for (const Transform* t = &o.transform(); t && !best_taps; t = t->parent())
      best_taps = takes_taps(t->game_object());
    UiHit h;
    h.object = &o;
    h.canvas = canvas;
    h.local_point = lp;
    h.world_point = world;
    h.distance = distance;
    best = h;
    if (all) all->push_back(h);
  }

  void record_graphic(GameObject& o, Vec2 lp, bool grown = false) {
    for (const auto& c : o.components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g && g->enabled() && g->raycast_target()) {
        record(o, lp, grown);
        return;
      }
    }
  }

  // The rect grown about its centre to at least kUiMinTouchPixels a side on the screen.
  UiRect touch_rect(const GameObject& o, Vec2 lp, const UiRect& rect) const {
    const float ux = glm::length(ui_tree::local_point(o, world_dx) - lp);
    const float uy = glm::length(ui_tree::local_point(o, world_dy) - lp);
    const Vec2 want(std::max(rect.width(), kUiMinTouchPixels * ux),
                    std::max(rect.height(), kUiMinTouchPixels * uy));
    const Vec2 c = rect.center();
    return UiRect{c - want * 0.5f, c + want * 0.5f};
  }

  // parent: the parent's rect, so each rect is computed once from it (nullptr at the top).
  void visit(GameObject& o, const UiRect* parent) {
    if (!o.active_self() || o.is_destroyed()) return;
    if (const CanvasGroup* g = o.get_component<CanvasGroup>(); g && g->enabled() && !g->blocks_raycasts()) {
      return;
    }
    const Vec2 lp = ui_tree::local_point(o, world);
    const UiRect rect = parent ? ui_local_rect_in(o, *parent) : ui_local_rect(o);
    const bool inside = rect.contains(lp);
    if (!inside && ui_tree::clips(o)) return;
    if (inside || colliders) {
      if (colliders) {
        if (Layers::contains(mask, o.layer())) {
          for (const auto& c : o.components()) {
            const auto* col = dynamic_cast<const UiCollider*>(c.get());
            if (!col || !col->enabled()) continue;
            const Vec4 p = col->padding();
            const UiRect r{rect.min - Vec2(p.x, p.y), rect.max + Vec2(p.z, p.w)};
            if (r.contains(lp)) {
              record(o, lp);
              break;
            }
          }
        }
      } else if (inside) {
        record_graphic(o, lp);
      }
    } else if (takes_taps(o) && touch_rect(o, lp, rect).contains(lp)) {
      record_graphic(o, lp, true);
    }
    for (Transform* child : o.transform().children()) visit(child->game_object(), &rect);
  }
};

std::vector<Canvas*>& canvases_scratch() {
  static std::vector<Canvas*> v;
  return v;
}

struct WorldHit {
  Canvas* canvas;
  ui_tree::CanvasPoint at;
};
std::vector<WorldHit>& world_scratch() {
  static std::vector<WorldHit> v;
  return v;
}

// Runs the walk over every canvas, top first; stops at the first canvas with a hit unless all
// hits are wanted.
UiHit cast(const Scene& scene, Vec2 pixel, const UiScreen& screen, Walk& w) {
  auto& canvases = canvases_scratch();
  Canvas::collect(scene, canvases);
  std::size_t first_all = 0;
  auto run = [&](Canvas* c, const ui_tree::CanvasPoint& at) {
    w.world = at.world;
    const auto dx = ui_tree::pointer_on_canvas(*c, pixel + Vec2(1.f, 0.f), screen);
    const auto dy = ui_tree::pointer_on_canvas(*c, pixel + Vec2(0.f, 1.f), screen);
    w.world_dx = dx ? dx->world : at.world;
    w.world_dy = dy ? dy->world : at.world;
    w.distance = at.distance;
    w.canvas = c;
    w.best = UiHit{};
    w.best_grown = w.best_taps = false;
    if (w.all) first_all = w.all->size();
    w.visit(c->game_object(), nullptr);
    // Within a canvas the last drawn is the topmost: reverse this canvas's share.
    if (w.all) std::reverse(w.all->begin() + static_cast<std::ptrdiff_t>(first_all), w.all->end());
    return w.best;
  };
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    if (c->mode() != CanvasMode::Screen) continue;
    auto at = ui_tree::pointer_on_canvas(*c, pixel, screen);
    if (!at) continue;
    UiHit h = run(c, *at);
    if (h && !w.all) return h;
  }
  auto& worlds = world_scratch();
  worlds.clear();
  for (Canvas* c : canvases) {
    if (c->mode() != CanvasMode::World) continue;
    if (auto at = ui_tree::pointer_on_canvas(*c, pixel, screen)) worlds.push_back({c, *at});
  }
  std::sort(worlds.begin(), worlds.end(), [](const WorldHit& a, const WorldHit& b) {
    return a.at.distance != b.at.distance ? a.at.distance < b.at.distance
                                          : a.canvas->serial() < b.canvas->serial();
  });
  for (const WorldHit& wh : worlds) {
    UiHit h = run(wh.canvas, wh.at);
    if (h && !w.all) return h;
  }
  if (w.all && !w.all->empty()) return w.all->front();
  return UiHit{};
}

}  // namespace

UiHit UiRaycast::pick(const Scene& scene, Vec2 pixel, const UiScreen& screen) {
  Walk w;
  return cast(scene, pixel, screen, w);
}

UiHit UiRaycast::pick(const Scene& scene, Vec2 pixel) { return pick(scene, pixel, UiScreen::current()); }

void UiRaycast::pick_all(const Scene& scene, Vec2 pixel, const UiScreen& screen, std::vector<UiHit>& out) {
  out.clear();
  Walk w;
  w.all = &out;
  cast(scene, pixel, screen, w);
}

UiHit UiRaycast::pick_collider(const Scene& scene, Vec2 pixel, const UiScreen& screen, LayerMask mask) {
  Walk w;
  w.colliders = true;
  w.mask = mask;
  return cast(scene, pixel, screen, w);
}

UiHit UiRaycast::pick_collider(const Scene& scene, Vec2 pixel, LayerMask mask) {
  return pick_collider(scene, pixel, UiScreen::current(), mask);
}

bool UiRaycast::to_local(const GameObject& object, Vec2 pixel, const UiScreen& screen, Vec2& out) {
  const Canvas* canvas = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* c = t->game_object().get_component<Canvas>(); c && c->enabled() && c->is_root()) {
      canvas = c;
      break;
    }
  }
  if (!canvas) return false;
  auto at = ui_tree::pointer_on_canvas(*canvas, pixel, screen);
  if (!at) return false;
  out = ui_tree::local_point(object, at->world);
  return true;
}

bool UiRaycast::hits(const GameObject& object, Vec2 pixel, const UiScreen& screen) {
  Vec2 lp;
  if (!to_local(object, pixel, screen, lp) || !ui_local_rect(object).contains(lp)) return false;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& o = t->game_object();
    if (!ui_tree::clips(o)) continue;
    Vec2 p;
    if (!to_local(o, pixel, screen, p) || !ui_local_rect(o).contains(p)) return false;
  }
  return true;
}

}  // namespace engine
