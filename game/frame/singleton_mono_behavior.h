// Single scene components: the first component of a type is the instance, later ones
// remove themselves.
#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene.h"

namespace curio {

namespace detail {
// The scene single components live in when none is current yet (made on demand).
engine::Scene& SceneForSingletons();
}  // namespace detail

// T derives from SingletonMonoBehavior<T> and names itself:
//   static constexpr const char* kTypeName = "CoDelegator";
template <class T>
class SingletonMonoBehavior : public engine::Behaviour {
 public:
  // The live instance: the one remembered, else the first active T in the current scene,
  // else a new scene object named after the type carrying a new T.
  static T& Instance() {
    if (T* t = Alive()) return *t;
    engine::Scene& scene = detail::SceneForSingletons();
    T* found = scene.find_object_of_type<T>();
    if (found != nullptr && found->game_object().is_destroyed()) found = nullptr;
    if (found == nullptr) {
      // Adding the component awakens it, and its awake claims the instance.
      found = &scene.create(std::string(T::kTypeName)).template add_component<T>();
    }
    if (Alive() == nullptr) _Instance = engine::Ref<T>(found);
    return *Alive();
  }
  static bool HasInstance() { return Alive() != nullptr; }

 protected:
  // The start-up hook: a second component of the type destroys itself and its object.
  void awake() override {
    T* self = static_cast<T*>(this);
    if (Alive() == nullptr) _Instance = engine::Ref<T>(self);
    if (Alive() != self) {
      engine::Log::warning(std::string("has instance destory ") + T::kTypeName);
      game_object().destroy();
    }
  }

 private:
  static T* Alive() { return _Instance.alive() ? _Instance.get() : nullptr; }
  static inline engine::Ref<T> _Instance;
};

}  // namespace curio
