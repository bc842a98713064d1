// Component types by the name templates use ("MeshRenderer", "Image"). Layers above the scene
// register theirs with explicit calls at start-up (no static initialisers: static libraries
// would drop them). The engine's own scene types are registered on first use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Replaces an earlier factory of the same name.
  static void add(std::string type, Factory factory);
  template <class T>
  static void add(std::string type) {
    add(std::move(type), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  static bool contains(std::string_view type);
  // A new component of that type, nullptr for an unknown type.
  static std::unique_ptr<Component> create(std::string_view type);
  // Drops every registration but the engine's own.
  static void reset();
};

// MeshRenderer, SpriteRenderer, TextLabel, Light, Camera, BoxCollider, SphereCollider,
// Animator, ParticleSystem, NavAgent, NavArea, NavObstacle.
void register_scene_components();

}  // namespace engine
