// Slider: value, fill and handle anchors, pointer dragging.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
namespace {

// Keeps a value inside a range and shows it by driving the anchors of a fill and a handle, either
// of which may be missing. Setters and pointer input pass through clamp_value() and then apply(),
// which places both rects from the normalized value. Pointer input goes through set_value(), so it
// runs the listeners just as a call from code does.
void set_anchors_if_changed(RectTransform* rt, Vec2 lo, Vec2 hi) {
  if (!rt) return;
  if (rt->anchor_min() != lo || rt->anchor_max() != hi) rt->set_anchors(lo, hi);
}

}  // namespace

void Slider::load(const Fields& f) {
  f.read("min", min_);
  f.read("max", max_);
  f.read("whole_numbers", whole_);
  f.read("interactable", interactable_);
  read_bar_direction(f, direction_);
  f.read("fill", fill_path_);
  f.read("handle", handle_path_);
  // Read after the range and the whole-number flag, because clamp_value() depends on them.
  float v = value_;
  if (f.read("value", v)) value_ = clamp_value(v);
}

void Slider::awake() {
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  if (!fill_path_.empty()) {
    if (GameObject* o = game_object().find(fill_path_)) fill = o->get_component<RectTransform>();
  }
  if (!handle_path_.empty()) {
    if (GameObject* o = game_object().find(handle_path_)) handle = o->get_component<RectTransform>();
  }
  // A template without a value keeps the default 0, which may lie outside the loaded range: with
  // min 5 and max 10 it becomes 5 here.
  value_ = clamp_value(value_);
  if (fill) set_fill(fill);
  if (handle) set_handle(handle);
  apply();
}

float Slider::clamp_value(float v) const {
  // The range may run backwards (min above max), while std::clamp needs its bounds in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::set_value(float v) {
  const float old = value_;
  value_ = clamp_value(v);
  apply();
  if (value_ != old) changed_.invoke(value_);
}

void Slider::set_value_without_notify(float v) {
  value_ = clamp_value(v);
  apply();
}

// An empty range reports 0 instead of dividing by zero. A backwards range works too: min 10, max 0
// and value 7.5 give 0.25.
float Slider::normalized_value() const { return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_); }

void Slider::set_normalized_value(float t) { set_value(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::set_range(float lo, float hi) {
  min_ = lo;
  max_ = hi;
  // Fits the current value to the new range and tells listeners if that moved it: 8 becomes 5 when
  // the range shrinks to 0..5.
  set_value(value_);
}

void Slider::set_whole_numbers(bool w) {
  whole_ = w;
  set_value(value_);
}

void Slider::set_fill(RectTransform* fill) {
  fill_ = fill;
  // The fill is driven: it spans exactly the anchors.
  if (fill) {
    fill->set_size_delta(Vec2(0.f));
    fill->set_anchored_position(Vec2(0.f));
  }
  apply();
}

void Slider::set_handle(RectTransform* handle) {
  handle_ = handle;
  // The handle keeps its own width along the bar and spans the bar across it.
  if (handle) {
    const bool horizontal =
        direction_ == BarDirection::LeftToRight || direction_ == BarDirection::RightToLeft;
    // Along the bar apply() sets both handle anchors to the same point, so the size delta there is
    // the handle's whole width; across the bar the anchors span 0..1, so 0 fills it.
    const Vec2 sd = handle->size_delta();
    handle->set_size_delta(horizontal ? Vec2(sd.x, 0.f) : Vec2(0.f, sd.y));
    handle->set_anchored_position(Vec2(0.f));
  }
  apply();
}

void Slider::apply() {
  const float t = std::clamp(normalized_value(), 0.f, 1.f);
  Vec2 lo(0.f), hi(1.f), h_lo(0.f), h_hi(1.f);
  switch (direction_) {
    case BarDirection::LeftToRight:
      hi.x = t;
      h_lo.x = h_hi.x = t;
      break;
    case BarDirection::RightToLeft:
      lo.x = 1.f - t;
      h_lo.x = h_hi.x = 1.f - t;
      break;
    case BarDirection::BottomToTop:
      hi.y = t;
      h_lo.y = h_hi.y = t;
      break;
    case BarDirection::TopToBottom:
      lo.y = 1.f - t;
      h_lo.y = h_hi.y = 1.f - t;
      break;
  }
  set_anchors_if_changed(fill_.get(), lo, hi);
  set_anchors_if_changed(handle_.get(), h_lo, h_hi);
}

void Slider::on_pointer(const PointerEvent& e) {
  if (e.type != PointerEventType::Down && e.type != PointerEventType::Drag &&
      e.type != PointerEventType::BeginDrag) {
    return;
  }
  if (!interactable_ || !group_state(game_object()).interactable) return;
  Vec2 local;
  if (!UiRaycast::to_local(game_object(), e.position, UiScreen::current(), local)) return;
  const UiRect r = ui_local_rect(game_object());
  set_normalized_value(along_bar(direction_, r, local));
}

}  // namespace engine
