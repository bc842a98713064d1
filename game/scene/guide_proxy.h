// Keeps the tutorial's world pointer turned towards the camera rig every frame.
#pragma once

#include "engine/scene/component.h"

namespace curio {

class GuideProxy : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "GuideProxy";
  const char* type_name() const override { return kTypeName; }

 protected:
  void update(float dt) override;
};

}  // namespace curio
