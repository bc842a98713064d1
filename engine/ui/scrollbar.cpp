// Scroll bar (and progress bar): handle size and position along the track.
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
namespace {

// Turns a value and a size, both held in 0..1, into the anchors of a handle rect, and turns
// presses and drags on the bar back into a value. Loading only stores fields; awake() then
// resolves the handle path. Changes of value, size or handle end in apply(), which moves the
// handle, and listeners run only from set_value().
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

}  // namespace

void Scrollbar::load(const Fields& f) {
  float v = value_;
  if (f.read("value", v)) value_ = clamp01(v);
  if (f.read("size", v)) size_ = clamp01(v);
  f.read("interactable", interactable_);
  read_bar_direction(f, direction_);
  f.read("handle", handle_path_);
}

void Scrollbar::awake() {
  if (!handle_path_.empty()) {
    if (GameObject* o = game_object().find(handle_path_)) set_handle(o->get_component<RectTransform>());
  }
  apply();
}

void Scrollbar::set_value(float v) {
  const float old = value_;
  value_ = clamp01(v);
  apply();
  if (old != value_) changed_.invoke(value_);
}

void Scrollbar::set_size(float s) {
  size_ = clamp01(s);
  apply();
}

void Scrollbar::set_handle(RectTransform* handle) {
  handle_ = handle;
  // The handle is driven: it spans exactly its anchors.
  if (handle) {
    handle->set_size_delta(Vec2(0.f));
    handle->set_anchored_position(Vec2(0.f));
  }
  apply();
}

void Scrollbar::apply() {
  RectTransform* h = handle_.get();
  if (!h) return;
  // The handle travels only over the part of the track it leaves free: value 0.5 with size 0.2
  // starts at 0.4, so it spans 0.4 to 0.6.
  const float start = value_ * (1.f - size_);
  Vec2 lo(0.f), hi(1.f);
  switch (direction_) {
    case BarDirection::LeftToRight:
      lo.x = start;
      hi.x = start + size_;
      break;
    case BarDirection::RightToLeft:
      hi.x = 1.f - start;
      lo.x = hi.x - size_;
      break;
    case BarDirection::BottomToTop:
      lo.y = start;
      hi.y = start + size_;
      break;
    case BarDirection::TopToBottom:
      hi.y = 1.f - start;
      lo.y = hi.y - size_;
      break;
  }
  if (h->anchor_min() != lo || h->anchor_max() != hi) h->set_anchors(lo, hi);
}

void Scrollbar::on_pointer(const PointerEvent& e) {
  if (e.type != PointerEventType::Down && e.type != PointerEventType::Drag) return;
  // A handle filling the track has no free space to travel, and 1 - size_ would divide by zero
  // below.
  if (!interactable_ || !group_state(game_object()).interactable || size_ >= 1.f) return;
  Vec2 local;
  if (!UiRaycast::to_local(game_object(), e.position, UiScreen::current(), local)) return;
  const UiRect r = ui_local_rect(game_object());
  const float t = along_bar(direction_, r, local);
  // Centres the handle on the pointer: size 0.2 and t 0.6 give (0.6 - 0.1) / 0.8 = 0.625. Within
  // half a handle of an end, set_value() clamps to 0 or 1.
  set_value((t - size_ * 0.5f) / (1.f - size_));
}

}  // namespace engine
