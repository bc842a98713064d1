// A value between min and max shown by a fill rect (and an optional handle) inside the
// slider's rect; dragging on it sets the value when interactable.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/bar_direction.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_listeners.h"

namespace engine {

class RectTransform;

// Template fields: "value", "min", "max", "whole_numbers", "interactable", "direction"
// ("LeftToRight"...), "fill": child path of the fill rect, "handle": child path of the handle.
// The fill's anchors span min..value along the direction (its size delta and position are
// zeroed when it is taken); the handle's anchors sit at value, keeping its width along the bar.
class Slider : public Component {
 public:
  const char* type_name() const override { return "Slider"; }
  void load(const Fields& fields) override;

  float value() const { return value_; }
  // Clamped to min..max (rounded for whole numbers); listeners run when it changed.
  void set_value(float v);
  // Without running the listeners.
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float t);
  float min_value() const { return min_; }
  float max_value() const { return max_; }
  void set_range(float min, float max);
  bool whole_numbers() const { return whole_; }
  void set_whole_numbers(bool w);
  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  BarDirection direction() const { return direction_; }
  void set_direction(BarDirection d) { direction_ = d; }
  void set_fill(RectTransform* fill);
  void set_handle(RectTransform* handle);

  ListenerId add_listener(std::function<void(float)> fn) { return changed_.add(std::move(fn)); }
  bool remove_listener(ListenerId id) { return changed_.remove(id); }

  // Writes the fill and handle anchors (the layout pass calls it).
  void apply();
  // Event system side: down and drag set the value from the pointer.
  void on_pointer(const PointerEvent& e);

 protected:
  void awake() override;

 private:
  float clamp_value(float v) const;
  float value_ = 0.f, min_ = 0.f, max_ = 1.f;
  bool whole_ = false;
  bool interactable_ = true;
  BarDirection direction_ = BarDirection::LeftToRight;
  std::string fill_path_, handle_path_;
  Ref<RectTransform> fill_, handle_;
  UiListeners<float> changed_;
};

}  // namespace engine
