// Drag-to-scroll content with clamping and a little inertia.
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
namespace {

// The content's rect in its parent's (the viewport's) local units; rotation is ignored.
UiRect content_in_view(const RectTransform& content) {
  const UiRect r = content.rect();
  const Vec3 p = content.transform().local_position();
  const Vec3 s = content.transform().local_scale();
  // Scale is applied around the pivot, so zoomed content scrolls by the size it has on screen.
  return UiRect{Vec2(p) + r.min * Vec2(s), Vec2(p) + r.max * Vec2(s)};
}

UiRect view_rect(const RectTransform& content) { return content.parent_rect(); }

// How far the content must move along one axis to leave no gap (content smaller than the
// view sticks to `stick_max` ? its top : its left).
float correction(float cmin, float cmax, float vmin, float vmax, bool stick_max) {
  // Content 0..80 in a view 0..200 moves by 120 to reach the top, or by 0 to stay at the left.
  if (cmax - cmin <= vmax - vmin) return stick_max ? vmax - cmax : vmin - cmin;
  // Content larger than the view is moved just when an edge has come inside it: 10..310 in a view
  // 0..200 moves by -10.
  if (cmin > vmin) return vmin - cmin;
  if (cmax < vmax) return vmax - cmax;
  return 0.f;
}

}  // namespace

void ScrollView::load(const Fields& f) {
  f.read("content", content_path_);
  f.read("horizontal", horizontal_);
  f.read("vertical", vertical_);
  f.read("inertia", inertia_);
  float d = deceleration_;
  // This is the share of speed left after one second of gliding, so it must stay within 0..1 or
  // the glide would gain speed.
  if (f.read("deceleration", d)) deceleration_ = std::clamp(d, 0.f, 1.f);
}

void ScrollView::awake() {
  if (!content_path_.empty()) {
    if (GameObject* o = game_object().find(content_path_)) content_ = o->get_component<RectTransform>();
  }
}

void ScrollView::set_content(RectTransform* content) {
  content_ = content;
  clamp();
}

// Converts pixels to the local space of the content's parent. The content's own space would move
// along with the drag and spoil the difference between two readings. Without content or a parent
// the result is (0, 0).
Vec2 ScrollView::pointer_units(Vec2 px) const {
  RectTransform* c = content_.get();
  Vec2 local(0.f);
  if (c && c->transform().parent()) {
    UiRaycast::to_local(c->transform().parent()->game_object(), px, UiScreen::current(), local);
  }
  return local;
}

void ScrollView::clamp() {
  RectTransform* c = content_.get();
  if (!c) return;
  const UiRect cr = content_in_view(*c);
  const UiRect vr = view_rect(*c);
  Vec2 d(0.f);
  if (horizontal_) d.x = correction(cr.min.x, cr.max.x, vr.min.x, vr.max.x, false);
  if (vertical_) d.y = correction(cr.min.y, cr.max.y, vr.min.y, vr.max.y, true);
  if (d.x != 0.f || d.y != 0.f) {
    c->set_anchored_position(c->anchored_position() + d);
    // Speed is dropped on the corrected axis alone, so a diagonal glide that meets a side edge
    // goes on vertically.
    if (d.x != 0.f) velocity_.x = 0.f;
    if (d.y != 0.f) velocity_.y = 0.f;
  }
}

Vec2 ScrollView::normalized_position() const {
  RectTransform* c = content_.get();
  if (!c) return Vec2(0.f);
  const UiRect cr = content_in_view(*c);
  const UiRect vr = view_rect(*c);
  auto axis = [](float cmin, float csize, float vmin, float vsize, float fallback) {
    const float free = csize - vsize;
    // Content 500 high in a view of 200 has 300 free: its bottom 300 below the view's gives 1
    // (top), level bottoms give 0. With nothing to scroll the fallback names the edge clamp()
    // sticks to, left or top.
    return free > 0.f ? std::clamp((vmin - cmin) / free, 0.f, 1.f) : fallback;
  };
  return Vec2(axis(cr.min.x, cr.width(), vr.min.x, vr.width(), 0.f),
              axis(cr.min.y, cr.height(), vr.min.y, vr.height(), 1.f));
}

void ScrollView::set_normalized_position(Vec2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  const UiRect cr = content_in_view(*c);
  const UiRect vr = view_rect(*c);
  Vec2 d(0.f);
  if (horizontal_ && cr.width() > vr.width()) {
    // The inverse of normalized_position(): width 500, view 0..200 and p.x = 0.5 put the left edge
    // at -150.
    d.x = (vr.min.x - std::clamp(p.x, 0.f, 1.f) * (cr.width() - vr.width())) - cr.min.x;
  }
  if (vertical_ && cr.height() > vr.height()) {
    d.y = (vr.min.y - std::clamp(p.y, 0.f, 1.f) * (cr.height() - vr.height())) - cr.min.y;
  }
  if (d.x != 0.f || d.y != 0.f) {
    c->set_anchored_position(c->anchored_position() + d);
    changed_.invoke(normalized_position());
  }
}

void ScrollView::on_pointer(const PointerEvent& e) {
  RectTransform* c = content_.get();
  if (!c) return;
  switch (e.type) {
    case PointerEventType::Down:
      // A press stops a running glide before it is known whether a drag follows.
      velocity_ = Vec2(0.f);
      break;
    case PointerEventType::BeginDrag:
      dragging_ = true;
      // Measured from the press, and falling through to Drag, so the distance covered before the
      // drag was recognised is applied at once.
      drag_start_units_ = pointer_units(e.press_position);
      last_units_ = drag_start_units_;
      prev_units_ = drag_start_units_;
      content_start_ = c->anchored_position();
      velocity_ = Vec2(0.f);
      [[fallthrough]];
    case PointerEventType::Drag: {
      if (!dragging_) break;
      const Vec2 now = pointer_units(e.position);
      last_units_ = now;
      Vec2 delta = now - drag_start_units_;
      if (!horizontal_) delta.x = 0.f;
      if (!vertical_) delta.y = 0.f;
      const Vec2 before = normalized_position();
      // Start plus total movement, not a sum of steps. After overshooting an edge the content
      // waits until the pointer comes back to where the edge was met, and so stays under the
      // finger.
      c->set_anchored_position(content_start_ + delta);
      clamp();
      // Compared after clamping, so pulling against an edge notifies nobody.
      if (normalized_position() != before) changed_.invoke(normalized_position());
      break;
    }
    case PointerEventType::EndDrag:
      // The velocity gathered by step() is kept here and drives the glide.
      dragging_ = false;
      if (!inertia_) velocity_ = Vec2(0.f);
      break;
    default:
      break;
  }
}

void ScrollView::step(float dt) {
  RectTransform* c = content_.get();
  if (!c || dt <= 0.f) return;
  if (dragging_) {
    // Speed of the finger over the last frame, smoothed a little.
    const Vec2 v = (last_units_ - prev_units_) / dt;
    // For a steady 1000 units per second the speed goes 500, 750, 875. A finger held still halves
    // it at each step, so a pause before release leaves little glide.
    velocity_ = glm::mix(velocity_, v, 0.5f);
    prev_units_ = last_units_;
    return;
  }
  if (!inertia_ || (std::abs(velocity_.x) < 1.f && std::abs(velocity_.y) < 1.f)) {
    velocity_ = Vec2(0.f);
    return;
  }
  Vec2 move = velocity_ * dt;
  if (!horizontal_) move.x = 0.f;
  if (!vertical_) move.y = 0.f;
  // Raising to dt makes the slowdown independent of frame rate: with 0.25, two steps of half a
  // second leave 0.5 * 0.5 = 0.25, the same as one full second.
  velocity_ *= std::pow(deceleration_, dt);
  const Vec2 before = normalized_position();
  c->set_anchored_position(c->anchored_position() + move);
  // Also ends the glide at an edge by clearing that axis of the velocity.
  clamp();
  if (normalized_position() != before) changed_.invoke(normalized_position());
}

}  // namespace engine
