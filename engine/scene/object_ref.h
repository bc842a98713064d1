// Weak references to scene objects and their parts: they answer nullptr once the object has
// been destroyed and flushed, so holders (tweens, views) never touch freed memory.
#pragma once

#include <cstdint>

namespace engine {

class GameObject;
class Transform;
class Component;
class Scene;

// Resolves in the current scene (the game has one); a ref to another scene's object is empty.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, like a pointer

  // The object while it exists (also between destroy() and the end-of-frame flush).
  GameObject* get() const;
  // Exists and is not marked for destruction.
  bool alive() const;
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.scene_serial_ == b.scene_serial_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 private:
  friend class Scene;
  std::uint32_t scene_serial_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

GameObject& owner_of(const Transform& t);
GameObject& owner_of(const Component& c);

// A Transform or component pointer that knows when its object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : object_(p ? &owner_of(*p) : nullptr), ptr_(p) {}  // NOLINT: implicit on purpose

  T* get() const { return object_.get() ? ptr_ : nullptr; }
  bool alive() const { return object_.alive(); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  const ObjectRef& object() const { return object_; }

 private:
  ObjectRef object_;
  T* ptr_ = nullptr;
};

}  // namespace engine
