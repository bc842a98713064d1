// Ray casts against the colliders of a scene.
#pragma once

#include <limits>
#include <optional>

#include "engine/scene/layers.h"
#include "engine/scene/ray.h"

namespace engine {

class Scene;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest hit among enabled colliders on active, not destroyed objects whose layer is in
  // layer_mask, within max_distance of the ray's origin. Uses the current scene.
  static std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = kInfinity,
                                           LayerMask layer_mask = Layers::kDefaultRaycast);
  static std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray, float max_distance = kInfinity,
                                           LayerMask layer_mask = Layers::kDefaultRaycast);
};

}  // namespace engine
