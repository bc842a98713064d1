// Pointer hooks on a rect: listeners per event type (down, up, click, drag...). The press goes
// to the topmost hit; up, drag and end-drag follow that press wherever the pointer goes.
// An area takes every event of a press that starts on it, whichever listeners it has: one
// inside a ScrollView keeps the view from scrolling (a press there drags something else).
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_listeners.h"

namespace engine {

class PointerArea : public Component {
 public:
  const char* type_name() const override { return "PointerArea"; }

  using Fn = std::function<void(const PointerEvent&)>;
  ListenerId add_listener(PointerEventType type, Fn fn);
  // Removes the listener from the entry of that type; false when it is not there.
  bool remove_listener(PointerEventType type, ListenerId id);
  void remove_all_listeners();
  bool has_listeners(PointerEventType type) const;

  // Event system side.
  void deliver(const PointerEvent& e);

 private:
  std::array<UiListeners<const PointerEvent&>, 6> hooks_;
};

}  // namespace engine
