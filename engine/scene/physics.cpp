// Nearest-hit ray casts over the scene's colliders.
#include "engine/scene/physics.h"

#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// Tests the scene's colliders one by one and keeps the closest hit; this overload only supplies
// the current scene, and reports no hit when there is none.
std::optional<RaycastHit> Physics::raycast(const Ray& ray, float max_distance, LayerMask layer_mask) {
  const Scene* s = Scene::current();
  if (!s) return std::nullopt;
  return raycast(*s, ray, max_distance, layer_mask);
}

std::optional<RaycastHit> Physics::raycast(const Scene& scene, const Ray& ray, float max_distance,
                                           LayerMask layer_mask) {
  std::optional<RaycastHit> best;
  RaycastHit hit;
  for (Collider* c : scene.colliders()) {
    const GameObject& o = c->game_object();
    if (!Layers::contains(layer_mask, o.layer())) continue;
    if (!c->is_active_and_enabled()) continue;
    // Each accepted hit shortens the reach for the rest: after one at distance 4, later colliders
    // are asked only up to 4 instead of max_distance.
    const float limit = best ? best->distance : max_distance;
    if (!c->raycast(ray, limit, hit)) continue;
    if (best && hit.distance >= best->distance) continue;  // ties go to the earlier collider
    hit.collider = c;
    hit.object = &c->game_object();
    best = hit;
  }
  return best;
}

}  // namespace engine
