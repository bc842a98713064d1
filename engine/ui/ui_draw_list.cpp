// Building the per-frame UI quad list from the canvases.
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Rebuilds the frame's quads by walking each canvas's objects depth first, a parent before its
// children, so later quads blend over earlier ones. build_ui_draw_list sets the atlas density,
// refreshes the layout, orders the canvases and starts one walk per canvas. The walk hands alpha
// and clip down by value, so siblings do not affect each other, and lets each Graphic append its
// own quads. The range a canvas added then becomes a batch or extends the last one. The density
// has to be set first, because text is laid out at the atlas's current density.
struct DrawWalk {
  UiDrawList* list = nullptr;
  UiSpace space = UiSpace::Screen;
  Mat4 base{1.f};  // canvas world -> target (pixels or world)

  void visit(GameObject& o, float alpha, bool has_clip, Vec4 clip) {
    if (!o.active_self() || o.is_destroyed()) return;
    if (const CanvasGroup* g = o.get_component<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha();
    if (alpha <= 0.f) return;  // alpha only multiplies further down: nothing below shows

    UiDrawContext ctx;
    ctx.list = list;
    ctx.space = space;
    ctx.to_target = base * o.transform().local_to_world();
    ctx.rect = ui_local_rect(o);
    ctx.alpha = alpha;
    ctx.has_clip = has_clip;
    ctx.clip = clip;
    if (const Button* b = o.get_component<Button>(); b && b->enabled()) ctx.tint = b->tint();
    for (const auto& c : o.components()) {
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->draw(ctx);
    }

    // The clip is in pixels, so world canvases skip it. The object's own graphics were drawn above
    // with the inherited clip, so its mask affects only its descendants.
    if (space == UiSpace::Screen && ui_tree::clips(o)) {
      Vec2 lo(1e30f), hi(-1e30f);
      const Vec2 corners[4] = {ctx.rect.min, ctx.rect.max, Vec2(ctx.rect.min.x, ctx.rect.max.y),
                               Vec2(ctx.rect.max.x, ctx.rect.min.y)};
      // All four corners are needed because the target flips y and the element may be rotated; the
      // clip is the upright box around them.
      for (const Vec2& p : corners) {
        const Vec4 q = ctx.to_target * Vec4(p, 0.f, 1.f);
        lo = glm::min(lo, Vec2(q));
        hi = glm::max(hi, Vec2(q));
      }
      if (has_clip) {
        lo = glm::max(lo, Vec2(clip.x, clip.y));
        hi = glm::min(hi, Vec2(clip.z, clip.w));
      }
      // Keeps the box from inverting when the clips do not overlap: 0..100 against 150..200 gives
      // lo 150 and hi 100, and hi is raised to 150, an empty clip.
      hi = glm::max(hi, lo);
      has_clip = true;
      clip = Vec4(lo, hi);
    }
    for (Transform* child : o.transform().children()) visit(child->game_object(), alpha, has_clip, clip);
  }
};

std::vector<Canvas*>& canvases_scratch() {
  static std::vector<Canvas*> v;
  return v;
}

}  // namespace

void UiDrawList::clear() {
  quads.clear();
  batches.clear();
  glyph_count = 0;
}

void build_ui_draw_list(Scene& scene, const UiScreen& screen, UiDrawList& out) {
  out.clear();
  out.screen = screen;
  GlyphAtlas::instance().set_pixels_per_unit(screen.scale() * screen.dpr);
  // What the game's frame changed since the event system's pass; hidden parts draw nothing.
  update_ui_layout(scene, 0.f, false);

  auto& canvases = canvases_scratch();
  Canvas::collect(scene, canvases);
  // World canvases (collected first) far to near, so nearer panels blend over farther ones.
  // std::sort with the serial as tie-breaker: stable sorts would allocate every frame.
  auto world_end = std::find_if(canvases.begin(), canvases.end(),
                                [](const Canvas* c) { return c->mode() != CanvasMode::World; });
  auto distance = [](const Canvas* c) {
    const Camera* cam = c->camera();
    return cam ? glm::length(c->transform().position() - cam->transform().position()) : 0.f;
  };
  std::sort(canvases.begin(), world_end, [&](const Canvas* a, const Canvas* b) {
    const float da = distance(a), db = distance(b);
    return da != db ? da > db : a->serial() < b->serial();
  });

  const Mat4 to_pixels = ui_tree::units_to_pixels(screen);
  for (Canvas* c : canvases) {
    const bool world = c->mode() == CanvasMode::World;
    const Camera* cam = world ? c->camera() : nullptr;
    if (world && !cam) continue;
    DrawWalk w;
    w.list = &out;
    w.space = world ? UiSpace::World : UiSpace::Screen;
    // world_to_local cancels the canvas's own placement, so a screen element goes from world to
    // canvas units to pixels. World canvases already draw in world positions.
    w.base = world ? Mat4(1.f) : to_pixels * c->transform().world_to_local();
    const std::size_t first = out.quads.size();
    w.visit(c->game_object(), 1.f, false, Vec4(0.f));
    const std::size_t count = out.quads.size() - first;
    if (count == 0) continue;
    // Quads are only appended, so neighbouring canvases have adjoining ranges: two screen canvases
    // adding 10 and 5 quads share one batch of 15.
    if (!out.batches.empty() && out.batches.back().space == w.space && out.batches.back().camera == cam) {
      out.batches.back().count += count;
    } else {
      out.batches.push_back(UiBatch{w.space, cam, first, count});
    }
  }
}

}  // namespace engine
