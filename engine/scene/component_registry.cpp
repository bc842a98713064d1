// Component factories by template type name.
#include "engine/scene/component_registry.h"

#include <map>

#include "engine/scene/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/nav_agent.h"
#include "engine/scene/nav_area.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"

namespace engine {
namespace {

// Keeps one process-wide table from type name to factory. Access goes through registry(), which
// fills in the engine's own types on first use, so a caller's add() lands after them and can
// replace one. create() looks the name up and runs its factory.
struct Registry {
  std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  bool builtins = false;
};

Registry& registry() {
  static Registry r;
  if (!r.builtins) {
    // Set before registering: register_scene_components() calls add(), which enters registry()
    // again and would otherwise recurse without end.
    r.builtins = true;
    register_scene_components();
  }
  return r;
}

}  // namespace

void ComponentRegistry::add(std::string type, Factory factory) {
  registry().factories[std::move(type)] = std::move(factory);
}

bool ComponentRegistry::contains(std::string_view type) { return registry().factories.count(type) > 0; }

std::unique_ptr<Component> ComponentRegistry::create(std::string_view type) {
  auto& f = registry().factories;
  auto it = f.find(type);
  // An empty factory counts as unknown, since calling an empty std::function throws.
  if (it == f.end() || !it->second) return nullptr;
  return it->second();
}

void ComponentRegistry::reset() {
  registry().factories.clear();
  // builtins is already true here, so registry() will not refill the cleared table by itself.
  register_scene_components();
}

void register_scene_components() {
  ComponentRegistry::add<MeshRenderer>("MeshRenderer");
  ComponentRegistry::add<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::add<TextLabel>("TextLabel");
  ComponentRegistry::add<Light>("Light");
  ComponentRegistry::add<Camera>("Camera");
  ComponentRegistry::add<BoxCollider>("BoxCollider");
  ComponentRegistry::add<SphereCollider>("SphereCollider");
  ComponentRegistry::add<Animator>("Animator");
  ComponentRegistry::add<ParticleSystem>("ParticleSystem");
  ComponentRegistry::add<NavAgent>("NavAgent");
  ComponentRegistry::add<NavArea>("NavArea");
  ComponentRegistry::add<NavObstacle>("NavObstacle");
}

}  // namespace engine
