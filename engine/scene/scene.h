// Owns every scene object, ticks the behaviours and frees destroyed objects at the end of the
// frame. One scene is current at a time (the last one constructed, or make_current()).
//
// Frame order expected of the driver: tick(dt) -> tweens, routines, ... -> flush_destroyed()
// -> render.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Behaviour;
class Camera;
class Collider;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* current();
  void make_current();

  // A new active object at the origin, a root or the last child of parent (local values zero).
  GameObject& create(std::string name, Transform* parent = nullptr);

  std::span<Transform* const> roots() const { return roots_; }
  // "World/Car/Canvas/btnGO": the first segment names a root, the rest a path under it.
  GameObject* find(std::string_view path) const;
  // First component of type T in hierarchy order.
  template <class T>
  T* find_object_of_type(bool include_inactive = false) const;

  // Runs start() (first time) and update(dt) of every behaviour that is enabled and whose
  // object is active in the hierarchy, in hierarchy order. Safe against objects created,
  // reparented, deactivated or destroyed by the behaviours themselves.
  void tick(float dt);
  // Frees every object destroyed so far (calling on_destroy of their components, deepest
  // first) and detaches them from the hierarchy.
  void flush_destroyed();
  // Destroys every object at once.
  void clear();

  // Number of ticks run so far; the tick in progress counts.
  std::uint64_t tick_count() const { return tick_count_; }
  bool ticking() const { return ticking_; }
  std::size_t object_count() const { return live_count_; }

  // Every camera / collider component of the scene, in the order they were added.
  std::span<Camera* const> cameras() const { return cameras_; }
  std::span<Collider* const> colliders() const { return colliders_; }

  // Object in slot with generation, for ObjectRef.
  GameObject* resolve(std::uint32_t slot, std::uint32_t generation) const;
  std::uint32_t serial() const { return serial_; }
  std::uint32_t generation_of(const GameObject& o) const;

 private:
  friend class GameObject;
  friend class Transform;
  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  void on_component_added(Component& c);
  void on_component_removed(Component& c);
  void collect_behaviours(Transform& t);
  void collect_subtree(GameObject& o);
  void free_object(GameObject& o);
  template <class T>
  static T* find_in(const Transform& t, bool include_inactive);

  std::uint32_t serial_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::size_t live_count_ = 0;
  std::vector<Transform*> roots_;
  std::vector<ObjectRef> pending_destroy_;
  std::vector<ObjectRef> flushing_;
  std::vector<GameObject*> doomed_;
  std::vector<Behaviour*> tick_list_;
  std::vector<Camera*> cameras_;
  std::vector<Collider*> colliders_;
  std::uint64_t tick_count_ = 0;
  bool ticking_ = false;
  bool flushing_active_ = false;
};

template <class T>
T* Scene::find_in(const Transform& t, bool include_inactive) {
  const GameObject& o = t.game_object();
  if (!include_inactive && !o.active_self()) return nullptr;
  if (T* found = o.get_component<T>()) return found;
  for (Transform* c : t.children()) {
    if (T* found = find_in<T>(*c, include_inactive)) return found;
  }
  return nullptr;
}

template <class T>
T* Scene::find_object_of_type(bool include_inactive) const {
  for (Transform* r : roots_) {
    if (T* found = find_in<T>(*r, include_inactive)) return found;
  }
  return nullptr;
}

}  // namespace engine
