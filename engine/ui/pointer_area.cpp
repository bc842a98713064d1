// Pointer hooks by event type.
#include "engine/ui/pointer_area.h"

namespace engine {

// The enum value is the index into hooks_, whose six slots match the six event types; a new type
// needs a larger array.
ListenerId PointerArea::add_listener(PointerEventType type, Fn fn) {
  return hooks_[static_cast<std::size_t>(type)].add(std::move(fn));
}

bool PointerArea::remove_listener(PointerEventType type, ListenerId id) {
  return hooks_[static_cast<std::size_t>(type)].remove(id);
}

void PointerArea::remove_all_listeners() {
  for (auto& h : hooks_) h.clear();
}

bool PointerArea::has_listeners(PointerEventType type) const {
  return !hooks_[static_cast<std::size_t>(type)].empty();
}

void PointerArea::deliver(const PointerEvent& e) {
  // Tested at each delivery, so an area disabled during a press hears nothing more of it.
  if (!is_active_and_enabled()) return;
  hooks_[static_cast<std::size_t>(e.type)].invoke(e);
}

}  // namespace engine
