// The museum's car: its button drives to "CarMovePoint" and switches to the map.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace curio {

class CarProxy : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "CarProxy";
  static constexpr const char* BUTTON_PATH = "Canvas/btnGO";
  static constexpr float BUTTON_SHRINK_TIME = 0.25f;
  static constexpr float DRIVE_TIME = 1.f;
  const char* type_name() const override { return kTypeName; }

  // The same as a tap on the car's button.
  void GOToMap();
  // The car button's transform (GuideTarget::CarButton).
  engine::Transform* GetCarGOPos() const;

  engine::Button* btnGO() const { return btnGO_.get(); }
  const engine::Vec3& defaultPos() const { return defaultPos_; }
  engine::Transform* targetPos() const { return targetPos_.get(); }

 protected:
  void start() override;

 private:
  void Setup();
  void Trip();

  engine::Ref<engine::Button> btnGO_;
  engine::Vec3 defaultPos_{0.f};
  engine::Ref<engine::Transform> targetPos_;
  bool setUp_ = false;
};

}  // namespace curio
