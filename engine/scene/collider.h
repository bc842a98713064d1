// Shapes that ray casts hit. They follow the object's Transform (rotation and scale included).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ray.h"

namespace engine {

class Collider : public Component {
 public:
  // Nearest entry point along the ray within max_distance. A ray starting inside the shape
  // does not hit it.
  virtual bool raycast(const Ray& ray, float max_distance, RaycastHit& hit) const = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 centre{0.f};
  Vec3 size{1.f};

  bool raycast(const Ray& ray, float max_distance, RaycastHit& hit) const override;
  const char* type_name() const override { return "BoxCollider"; }
  void load(const Fields& fields) override;
};

// Radius scaled by the largest axis of the world scale.
class SphereCollider : public Collider {
 public:
  Vec3 centre{0.f};
  float radius = 0.5f;

  bool raycast(const Ray& ray, float max_distance, RaycastHit& hit) const override;
  const char* type_name() const override { return "SphereCollider"; }
  void load(const Fields& fields) override;
};

}  // namespace engine
