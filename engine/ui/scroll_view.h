// Drag-to-scroll: dragging anywhere in the view moves its content rect, clamped so the content
// never leaves a gap inside the viewport (content smaller than the viewport stays at its
// start). The view clips its descendants to its rect.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_listeners.h"

namespace engine {

class RectTransform;

// Template fields: "content": child path of the content rect, "horizontal", "vertical",
// "inertia", "deceleration" (fraction of speed kept per second).
class ScrollView : public Component {
 public:
  const char* type_name() const override { return "ScrollView"; }
  void load(const Fields& fields) override;

  void set_content(RectTransform* content);
  RectTransform* content() const { return content_.get(); }
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool v) { inertia_ = v; }

  // 0..1 along each axis: x 0 = left end shown, y 1 = top shown (as scroll views usually
  // count). Setting moves the content at once.
  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 p);
  Vec2 velocity() const { return velocity_; }
  void stop_movement() { velocity_ = Vec2(0.f); }

  ListenerId add_listener(std::function<void(Vec2)> fn) { return changed_.add(std::move(fn)); }
  bool remove_listener(ListenerId id) { return changed_.remove(id); }

  // Event system side (drag in units of the view) and the per-frame inertia step.
  void on_pointer(const PointerEvent& e);
  void step(float unscaled_dt);
  // Keeps the content within bounds (the layout pass calls it).
  void clamp();

 protected:
  void awake() override;

 private:
  // The pointer in the viewport's (the content parent's) local units.
  Vec2 pointer_units(Vec2 px) const;
  std::string content_path_;
  Ref<RectTransform> content_;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  bool dragging_ = false;
  Vec2 drag_start_units_{0.f};
  Vec2 content_start_{0.f};
  Vec2 last_units_{0.f};
  Vec2 prev_units_{0.f};
  Vec2 velocity_{0.f};
  UiListeners<Vec2> changed_;
};

// Clips every descendant to this element's rect (drawing and ray casts).
class RectMask : public Component {
 public:
  const char* type_name() const override { return "RectMask"; }
};

}  // namespace engine
