// A scene object: name, active flag, tag, layer, its Transform and its components.
// Created and owned by a Scene; destroy() frees it (and its subtree) at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  bool active_self() const { return active_; }
  // Active itself and every ancestor active.
  bool active_in_hierarchy() const;
  void set_active(bool active) { active_ = active; }

  const std::string& tag() const { return tag_; }  // "Untagged" by default
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  int layer() const { return layer_; }
  // 0..31; anything else is refused with an error line.
  void set_layer(int layer);
  void set_layer_recursively(int layer);

  // Components. get_* match T or any type derived from it, in the order they were added.
  template <class T>
  T* get_component() const;
  template <class T>
  void get_components(std::vector<T*>& out) const;
  template <class T, class... Args>
  T& add_component(Args&&... args);
  template <class T>
  T& get_or_add_component();
  // Depth first from this object; include_inactive = false skips inactive objects.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
  // This object, then its ancestors.
  template <class T>
  T* get_component_in_parent() const;
  std::span<const std::unique_ptr<Component>> components() const { return components_; }
  // Takes ownership of a component made elsewhere (the template registry) and awakens it.
  Component& adopt_component(std::unique_ptr<Component> c);

  // Descendant by path, see Transform::find.
  GameObject* find(std::string_view path) const;

  // Marks this object and its subtree destroyed; the scene frees them at the end of the frame
  // (Scene::flush_destroyed), so pointers stay valid until then.
  void destroy();
  bool is_destroyed() const { return destroyed_; }

  // Unique for the life of the process.
  std::uint64_t id() const { return id_; }
  ObjectRef ref() const { return ObjectRef(this); }

 private:
  friend class Scene;
  friend class ObjectRef;
  friend class TemplateBuilder;
  friend class Transform;
  Component& attach(std::unique_ptr<Component> c, bool awaken);
  void awaken_components();
  template <class T>
  static T* find_in_children(const Transform& t, bool include_inactive);
  template <class T>
  static void collect_in_children(const Transform& t, bool include_inactive, std::vector<T*>& out);

  Scene* scene_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  std::uint64_t id_ = 0;
  std::uint32_t slot_ = 0;
  // get_component's answers by the type asked (found or not): a dynamic_cast over every
  // component, comparing type names, is what the UI passes spent big windows' frames on.
  // Components are only ever added, so adding one is the only change that clears it.
  struct Lookup {
    const void* type;
    void* found;
  };
  static constexpr std::size_t kLookupRoom = 16;
  mutable std::vector<Lookup> lookups_;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates -------------------------------------------------------------------------------

template <class T>
T* Component::get_component() const {
  return owner_->get_component<T>();
}

namespace detail {
// One address per type asked for: the key of GameObject's lookups.
template <class T>
struct LookupKey {
  static constexpr char key = 0;
};
}  // namespace detail

template <class T>
T* GameObject::get_component() const {
  const void* type = &detail::LookupKey<T>::key;
  for (const Lookup& l : lookups_)
    if (l.type == type) return static_cast<T*>(l.found);
  T* found = nullptr;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      found = t;
      break;
    }
  }
  // Room for the types the UI passes ask about, so a warm object's cache does not grow again.
  if (lookups_.empty()) lookups_.reserve(kLookupRoom);
  lookups_.push_back({type, static_cast<void*>(found)});
  return found;
}

template <class T>
void GameObject::get_components(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  attach(std::move(owned), true);
  return ref;
}

template <class T>
T& GameObject::get_or_add_component() {
  if (T* t = get_component<T>()) return *t;
  return add_component<T>();
}

template <class T>
T* GameObject::find_in_children(const Transform& t, bool include_inactive) {
  const GameObject& o = t.game_object();
  if (!include_inactive && !o.active_self()) return nullptr;
  if (T* found = o.get_component<T>()) return found;
  for (Transform* c : t.children()) {
    if (T* found = find_in_children<T>(*c, include_inactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::collect_in_children(const Transform& t, bool include_inactive, std::vector<T*>& out) {
  const GameObject& o = t.game_object();
  if (!include_inactive && !o.active_self()) return;
  o.get_components<T>(out);
  for (Transform* c : t.children()) collect_in_children<T>(*c, include_inactive, out);
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy()) return nullptr;
  return find_in_children<T>(transform_, include_inactive);
}

template <class T>
void GameObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy()) return;
  collect_in_children<T>(transform_, include_inactive, out);
}

template <class T>
T* GameObject::get_component_in_parent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->game_object().get_component<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
