// RectTransform: anchoring inside the parent rect, written through to the object's Transform.
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

// A nested or disabled canvas does not count, so such an object gets its rect from its
// RectTransform or its parent instead.
Canvas* root_canvas_on(const GameObject& o) {
  Canvas* c = o.get_component<Canvas>();
  return (c && c->enabled() && c->is_root()) ? c : nullptr;
}

}  // namespace

UiRect ui_local_rect(const GameObject& object) {
  // The canvas is tested before the RectTransform because a root canvas sets its own size,
  // whatever anchors sit beside it.
  if (Canvas* c = root_canvas_on(object)) return c->rect();
  if (RectTransform* rt = object.get_component<RectTransform>()) return rt->rect();
  const Transform* parent = object.transform().parent();
  if (!parent) return UiScreen::current().rect();
  // Climbs through plain containers until a canvas, a RectTransform or the top of the tree
  // answers. The shift then restates the rect relative to this object: a parent rect (0, 0)..(100,
  // 50) seen from a container at (30, 10) is (-30, -10)..(70, 40). Rotation and scale are not
  // applied.
  UiRect r = ui_local_rect(parent->game_object());
  const Vec2 shift(object.transform().local_position());
  return UiRect{r.min - shift, r.max - shift};
}

UiRect ui_local_rect_in(const GameObject& object, const UiRect& parent) {
  if (Canvas* c = root_canvas_on(object)) return c->rect();
  if (RectTransform* rt = object.get_component<RectTransform>()) return rt->rect_in(parent);
  const Vec2 shift(object.transform().local_position());
  return UiRect{parent.min - shift, parent.max - shift};
}

void RectTransform::load(const Fields& f) {
  f.read("anchor_min", a_.anchor_min);
  f.read("anchor_max", a_.anchor_max);
  f.read("pivot", a_.pivot);
  f.read("anchored_position", a_.anchored_position);
  f.read("size_delta", a_.size_delta);
  Vec2 size;
  if (f.read("size", size)) {
    // Size regardless of anchors, resolved against the parent at the first layout.
    a_.size_delta = size;
    // Until awake() runs, size_delta holds the full size rather than the difference from the
    // anchor span, since the parent's rect is not consulted while loading.
    size_is_absolute_ = true;
  }
  Vec4 stretch;
  if (f.read("stretch", stretch)) {
    // Full stretch with offsets from the parent's edges: left, bottom, right, top.
    a_.anchor_min = Vec2(0.f);
    // Read after the separate fields, so it replaces their anchors, size_delta and anchored
    // position. Insets 10, 20, 30, 40 with a centred pivot give size_delta (-40, -60) and anchored
    // position (-10, -10).
    a_.anchor_max = Vec2(1.f);
    a_.size_delta = Vec2(-(stretch.x + stretch.z), -(stretch.y + stretch.w));
    // The pivot sits between the insets in proportion to itself.
    a_.anchored_position = Vec2(stretch.x - (stretch.x + stretch.z) * a_.pivot.x,
                                stretch.y - (stretch.y + stretch.w) * a_.pivot.y);
  }
}

void RectTransform::awake() {
  if (size_is_absolute_) {
    const Vec2 size = a_.size_delta;
    size_is_absolute_ = false;
    a_.size_delta = Vec2(0.f);
    set_size(size);
  }
  write();
}

// Adds a direct Transform move that has not been adopted yet, without storing it, so callers see
// the current place between layouts. Before the first write there is no written_ to compare with
// and the stored value is returned.
Vec2 RectTransform::anchored_position() const {
  if (!has_written_) return a_.anchored_position;
  const Vec3& p = transform().local_position();
  return a_.anchored_position + (Vec2(p.x, p.y) - written_);
}

// Turns a direct Transform move into anchored position: written at x 50 and found at 60, it adds
// 10. The setters and apply() call this before write(), which would otherwise put the object back
// and lose the move.
void RectTransform::adopt_external_move() {
  if (!has_written_) return;
  const Vec3& p = transform().local_position();
  const Vec2 now(p.x, p.y);
  if (!near(now, written_)) {
    a_.anchored_position += now - written_;
    written_ = now;
  }
}

void RectTransform::write() {
  if (root_canvas_on(game_object())) return;  // a root canvas places itself
  write_in(parent_rect());
}

void RectTransform::write_in(const UiRect& parent) {
  if (!has_written_) {
    // The first layout folds the Transform's x/y (a template's "position") into the
    // anchored position.
    const Vec3& p0 = transform().local_position();
    a_.anchored_position += Vec2(p0.x, p0.y);
  }
  const UiPlacement pl = place_in_parent(parent, a_);
  if (!std::isfinite(pl.position.x) || !std::isfinite(pl.position.y)) {
    // A NaN from a setter or a tween would spread into every world position below.
    if (!reported_bad_) {
      Log::error(
          fmt::format("RectTransform on '{}': the layout is not a finite number; the "
                      "object keeps its place",
                      game_object().name()));
      reported_bad_ = true;
    }
    return;
  }
  const Vec3& p = transform().local_position();
  // Skips the Transform when it is already within the tolerance. written_ still takes the computed
  // place, and adopt_external_move() uses the same tolerance, so the small gap is not mistaken for
  // a move.
  if (!near(Vec2(p.x, p.y), pl.position)) {
    transform().set_local_position(Vec3(pl.position.x, pl.position.y, p.z));
  }
  written_ = pl.position;
  has_written_ = true;
}

void RectTransform::apply() {
  adopt_external_move();
  write();
}

void RectTransform::apply_in(const UiRect& parent) {
  adopt_external_move();
  // Takes the parent's rect from the caller, which saves the climb that parent_rect() makes in
  // write().
  if (!root_canvas_on(game_object())) write_in(parent);
}

void RectTransform::set_anchor_min(Vec2 v) {
  adopt_external_move();
  a_.anchor_min = v;
  write();
}
void RectTransform::set_anchor_max(Vec2 v) {
  adopt_external_move();
  a_.anchor_max = v;
  write();
}
void RectTransform::set_anchors(Vec2 min, Vec2 max) {
  adopt_external_move();
  a_.anchor_min = min;
  a_.anchor_max = max;
  write();
}
void RectTransform::set_pivot(Vec2 v) {
  adopt_external_move();
  a_.pivot = v;
  write();
}
void RectTransform::set_anchored_position(Vec2 v) {
  adopt_external_move();
  a_.anchored_position = v;
  write();
}
void RectTransform::set_size_delta(Vec2 v) {
  adopt_external_move();
  a_.size_delta = v;
  write();
}

void RectTransform::set_size(Vec2 size) {
  adopt_external_move();
  // The span is what the anchors alone give. In a parent 400 wide, anchors 0.25 to 0.75 span 200,
  // so a width of 300 stores a size_delta of 100; a width below the span stores a negative one.
  const Vec2 span = (a_.anchor_max - a_.anchor_min) * parent_rect().size();
  a_.size_delta = size - span;
  write();
}

Vec2 RectTransform::offset_min() const {
  const UiRect parent = parent_rect();
  // Built with anchored_position() instead of passing a_, so a direct move not yet adopted is
  // counted.
  const UiPlacement pl = place_in_parent(
      parent, UiAnchoring{a_.anchor_min, a_.anchor_max, a_.pivot, anchored_position(), a_.size_delta});
  return (pl.position + pl.rect.min) - (parent.min + a_.anchor_min * parent.size());
}

Vec2 RectTransform::offset_max() const {
  const UiRect parent = parent_rect();
  const UiPlacement pl = place_in_parent(
      parent, UiAnchoring{a_.anchor_min, a_.anchor_max, a_.pivot, anchored_position(), a_.size_delta});
  return (pl.position + pl.rect.max) - (parent.min + a_.anchor_max * parent.size());
}

void RectTransform::set_offset_min(Vec2 v) {
  const Vec2 d = v - offset_min();
  adopt_external_move();
  a_.size_delta -= d;
  // Moves the lower-left corner and keeps the upper-right one still. With pivot 0.5 and d = 10 the
  // size drops by 10 and the pivot moves by 5, so the far edge gains 5 and loses 5.
  a_.anchored_position += d * (Vec2(1.f) - a_.pivot);
  write();
}

void RectTransform::set_offset_max(Vec2 v) {
  const Vec2 d = v - offset_max();
  adopt_external_move();
  a_.size_delta += d;
  // The mirror case: the pivot takes its share of the growth, which holds the lower-left corner in
  // place.
  a_.anchored_position += d * a_.pivot;
  write();
}

void RectTransform::stretch_to_parent() {
  adopt_external_move();
  a_.anchor_min = Vec2(0.f);
  a_.anchor_max = Vec2(1.f);
  a_.size_delta = Vec2(0.f);
  a_.anchored_position = Vec2(0.f);
  write();
}

UiRect RectTransform::rect() const {
  if (Canvas* c = root_canvas_on(game_object())) return c->rect();
  return place_in_parent(parent_rect(), a_).rect;
}

UiRect RectTransform::parent_rect() const {
  const Transform* parent = transform().parent();
  if (!parent) return UiScreen::current().rect();
  return ui_local_rect(parent->game_object());
}

void RectTransform::set_local_position(Vec3 p) { transform().set_local_position(p); }

Canvas* RectTransform::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

// Ends the tweens that target this Transform so none goes on writing to it after the element is
// gone.
void RectTransform::on_destroy() { TweenManager::global().kill_target(&transform()); }

}  // namespace engine
