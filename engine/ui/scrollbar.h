// A scroll bar, also used as a progress bar: the handle covers `size` (0..1) of the track and
// sits at `value` (0..1) of the free space.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/bar_direction.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_listeners.h"

namespace engine {

class RectTransform;

// Template fields: "value", "size", "direction", "interactable", "handle": child path of the
// handle rect (whose parent rect is the track; its size delta and position are zeroed when it
// is taken, so it spans exactly its anchors).
class Scrollbar : public Component {
 public:
  const char* type_name() const override { return "Scrollbar"; }
  void load(const Fields& fields) override;

  float value() const { return value_; }
  void set_value(float v);  // clamped to 0..1; listeners run when it changed
  float size() const { return size_; }
  void set_size(float s);  // clamped to 0..1
  BarDirection direction() const { return direction_; }
  void set_direction(BarDirection d) { direction_ = d; }
  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  void set_handle(RectTransform* handle);
  RectTransform* handle() const { return handle_.get(); }

  ListenerId add_listener(std::function<void(float)> fn) { return changed_.add(std::move(fn)); }
  bool remove_listener(ListenerId id) { return changed_.remove(id); }

  void apply();
  void on_pointer(const PointerEvent& e);

 protected:
  void awake() override;

 private:
  float value_ = 0.f, size_ = 0.2f;
  BarDirection direction_ = BarDirection::LeftToRight;
  bool interactable_ = true;
  std::string handle_path_;
  Ref<RectTransform> handle_;
  UiListeners<float> changed_;
};

}  // namespace engine
