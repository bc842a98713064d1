// Base of everything attached to a scene object, and of the ticking behaviours.
#pragma once

#include <cstdint>

#include "engine/scene/object_ref.h"

namespace engine {

class Fields;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Calls on_enable / on_disable when the flag changes.
  void set_enabled(bool enabled);
  // Enabled, its object active in the hierarchy and not marked for destruction.
  bool is_active_and_enabled() const;

  // Convenience: the owner's component of type T.
  template <class T>
  T* get_component() const;

  // Name used in templates and logs (the registry name for the engine's own types).
  virtual const char* type_name() const { return "Component"; }
  // Applies template fields. Unknown and malformed fields are reported by Fields.
  virtual void load(const Fields& fields);

 protected:
  // Once, right after the component was added (for a template instance: after the whole
  // tree has been built and every field loaded), active or not.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  // When the object is freed at the end of the frame in which it was destroyed.
  virtual void on_destroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class TemplateBuilder;
  friend class Behaviour;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool is_behaviour_ = false;
  bool awoken_ = false;
};

// A component that ticks with the scene: start() once before its first update, then update(dt)
// every frame while it is enabled and its object is active in the hierarchy. Behaviours tick in
// hierarchy order (roots in order, depth first, components in the order they were added).
// One added during a tick first runs on the next frame.
class Behaviour : public Component {
 public:
  Behaviour() { is_behaviour_ = true; }
  bool started() const { return started_; }

 protected:
  virtual void start() {}
  virtual void update(float dt) { (void)dt; }
  // Before update, when the behaviour missed the previous frame's tick after having ticked
  // (its object was inactive or it was disabled): a chance to restart, as effects do.
  virtual void on_resumed() {}
  // The scene tick in which update last ran (0: never).
  std::uint64_t last_ticked() const { return last_tick_; }

 private:
  friend class Scene;
  bool started_ = false;
  std::uint64_t last_tick_ = 0;
};

}  // namespace engine
