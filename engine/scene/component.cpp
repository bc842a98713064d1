// Component and Behaviour basics.
#include "engine/scene/component.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"

namespace engine {

// Answers for a component through owner_, which attaching it to a GameObject sets, so transform()
// and is_active_and_enabled() need an attached component.
Transform& Component::transform() const { return owner_->transform(); }

void Component::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    on_enable();
  } else {
    on_disable();
  }
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !owner_->is_destroyed() && owner_->active_in_hierarchy();
}

void Component::load(const Fields& fields) {
  bool enabled = enabled_;
  // Sets the flag directly, so loading fires neither on_enable nor on_disable.
  if (fields.read("enabled", enabled)) enabled_ = enabled;
}

}  // namespace engine
