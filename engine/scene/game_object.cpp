// Scene objects and their components.
#include "engine/scene/game_object.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// Runs a scene object's life: it takes its id from this counter, gains components through
// attach(), and ends with destroy(), which only marks and queues it for the scene. The Transform
// tree is the hierarchy that the active, layer and destroy walks follow.
std::uint64_t g_next_id = 1;
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), transform_(*this), name_(std::move(name)), id_(g_next_id++) {}

// Components being destroyed below must not be answered from the cache.
GameObject::~GameObject() { lookups_.clear(); }

bool GameObject::active_in_hierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->game_object().active_) return false;
  }
  return true;
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) {
    Log::error(fmt::format("Layer {} of '{}' is out of range 0..31", layer, name_));
    return;
  }
  layer_ = layer;
}

void GameObject::set_layer_recursively(int layer) {
  // Each object checks the layer itself, so a bad one logs a line per object in the subtree.
  set_layer(layer);
  for (Transform* c : transform_.children()) c->game_object().set_layer_recursively(layer);
}

Component& GameObject::adopt_component(std::unique_ptr<Component> c) { return attach(std::move(c), true); }

Component& GameObject::attach(std::unique_ptr<Component> c, bool awaken) {
  Component& ref = *c;
  ref.owner_ = this;
  components_.push_back(std::move(c));
  // A cached "not found" would otherwise hide the new component from get_component().
  lookups_.clear();
  scene_->on_component_added(ref);
  if (awaken) {
    // Set before the call, so that an awaken_components() reached from awake() does not awaken it
    // twice.
    ref.awoken_ = true;
    ref.awake();
  }
  return ref;
}

void GameObject::awaken_components() {
  // awake() may add components; index, not iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // Refers to the component, not its slot in the vector, so it survives the vector growing.
    Component& c = *components_[i];
    if (c.awoken_) continue;
    c.awoken_ = true;
    c.awake();
  }
}

GameObject* GameObject::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->game_object() : nullptr;
}

void GameObject::destroy() {
  if (destroyed_) return;
  struct Mark {
    static void run(GameObject& o) {
      o.destroyed_ = true;
      for (Transform* c : o.transform_.children()) run(c->game_object());
    }
  };
  Mark::run(*this);
  // Queues just the top of the subtree; the descendants are only marked.
  scene_->pending_destroy_.push_back(ref());
}

}  // namespace engine
