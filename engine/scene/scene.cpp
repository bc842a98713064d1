// The scene: object slots, the tick and the end-of-frame flush of destroyed objects.
#include "engine/scene/scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"

namespace engine {
namespace {

Scene* g_current = nullptr;
std::uint32_t g_next_serial = 1;

template <class T>
void erase_value(std::vector<T*>& v, T* p) {
  auto it = std::find(v.begin(), v.end(), p);
  if (it != v.end()) v.erase(it);
}

}  // namespace

Scene::Scene() : serial_(g_next_serial++) {
  g_current = this;
  tick_list_.reserve(256);
  pending_destroy_.reserve(64);
  flushing_.reserve(64);
  doomed_.reserve(64);
}

Scene::~Scene() {
  // Freed without on_destroy: hooks at teardown would reach half-gone game state.
  for (auto& s : slots_) s.object.reset();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::current() { return g_current; }
void Scene::make_current() { g_current = this; }

GameObject& Scene::create(std::string name, Transform* parent) {
  std::uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  auto& s = slots_[slot];
  s.object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *s.object;
  o.slot_ = slot;
  ++live_count_;
  roots_.push_back(&o.transform());
  if (parent) o.transform().set_parent(parent, Transform::Keep::Local);
  return o;
}

GameObject* Scene::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Transform* r : roots_) {
    if (r->game_object().name() != first) continue;
    if (slash == std::string_view::npos) return &r->game_object();
    Transform* t = r->find(path.substr(slash + 1));
    if (t) return &t->game_object();
    if (path.size() == slash + 1) return nullptr;
  }
  return nullptr;
}

void Scene::collect_behaviours(Transform& t) {
  GameObject& o = t.game_object();
  if (!o.active_self() || o.is_destroyed()) return;
  for (const auto& c : o.components_) {
    if (c->is_behaviour_) tick_list_.push_back(static_cast<Behaviour*>(c.get()));
  }
  for (Transform* child : t.children()) collect_behaviours(*child);
}

void Scene::tick(float dt) {
  if (ticking_) {
    Log::error("Scene::tick called from inside a tick; ignored");
    return;
  }
  ticking_ = true;
  ++tick_count_;
  // A snapshot taken before anything runs: behaviours added or activated during this tick
  // wait for the next one, and changes to the hierarchy cannot upset the walk.
  tick_list_.clear();
  for (Transform* r : roots_) collect_behaviours(*r);
  for (std::size_t i = 0; i < tick_list_.size(); ++i) {
    Behaviour* b = tick_list_[i];
    if (!b->is_active_and_enabled()) continue;
    if (!b->started_) {
      b->started_ = true;
      b->start();
      if (!b->is_active_and_enabled()) {
        b->last_tick_ = tick_count_;
        continue;
      }
    } else if (b->last_tick_ + 1 != tick_count_) {
      b->on_resumed();
    }
    b->last_tick_ = tick_count_;
    b->update(dt);
  }
  ticking_ = false;
}

void Scene::collect_subtree(GameObject& o) {
  o.destroyed_ = true;  // also children attached after destroy() was called
  doomed_.push_back(&o);
  for (Transform* c : o.transform().children()) collect_subtree(c->game_object());
}

void Scene::free_object(GameObject& o) {
  for (const auto& c : o.components_) on_component_removed(*c);
  Slot& s = slots_[o.slot_];
  ++s.generation;
  free_slots_.push_back(o.slot_);
  --live_count_;
  s.object.reset();
}

void Scene::flush_destroyed() {
  if (ticking_) {
    Log::error("Scene::flush_destroyed called from inside a tick; deferred");
    return;
  }
  if (flushing_active_) return;  // an on_destroy hook asked; the running flush picks it up
  flushing_active_ = true;
  // on_destroy hooks may destroy more objects: loop until nothing is pending.
  while (!pending_destroy_.empty()) {
    flushing_.swap(pending_destroy_);
    for (const ObjectRef& r : flushing_) {
      GameObject* o = resolve(r.slot_, r.generation_);
      if (!o) continue;  // already freed with an ancestor
      doomed_.clear();
      collect_subtree(*o);
      for (GameObject* d : doomed_) {
        for (std::size_t i = 0; i < d->components_.size(); ++i) d->components_[i]->on_destroy();
      }
      // Deepest first, each detached from wherever it hangs now (a hook may have moved it),
      // so no list is left holding a freed object.
      for (auto it = doomed_.rbegin(); it != doomed_.rend(); ++it) {
        Transform& t = (*it)->transform();
        auto& list = t.sibling_list();
        auto pos = std::find(list.begin(), list.end(), &t);
        if (pos != list.end()) list.erase(pos);
        t.parent_ = nullptr;
        free_object(**it);
      }
    }
    flushing_.clear();
  }
  flushing_active_ = false;
}

void Scene::clear() {
  for (Transform* r : roots_) r->game_object().destroy();
  if (!ticking_) flush_destroyed();
}

GameObject* Scene::resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.generation == generation ? s.object.get() : nullptr;
}

std::uint32_t Scene::generation_of(const GameObject& o) const { return slots_[o.slot_].generation; }

void Scene::on_component_added(Component& c) {
  if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
  if (auto* col = dynamic_cast<Collider*>(&c)) colliders_.push_back(col);
}

void Scene::on_component_removed(Component& c) {
  if (auto* cam = dynamic_cast<Camera*>(&c)) erase_value(cameras_, cam);
  if (auto* col = dynamic_cast<Collider*>(&c)) erase_value(colliders_, col);
}

}  // namespace engine
