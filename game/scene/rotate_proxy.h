// Spins its object: local Euler angles grow by speed (degrees per second per axis).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace curio {

class RotateProxy : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "RotateProxy";
  const char* type_name() const override { return kTypeName; }
  void load(const engine::Fields& fields) override;  // "speed": [x, y, z]

  engine::Vec3 speed{0.f};

 protected:
  void update(float dt) override;
};

}  // namespace curio
