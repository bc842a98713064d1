// A ray in world space and what a ray cast hit.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // unit length
  Vec3 point_at(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;  // the collider's object; its tag tells what was hit
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
};

}  // namespace engine
