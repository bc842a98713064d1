// One flying coin of the HUD: bursts out of its start point, then flies into the gold icon and
// goes back to the object pool.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace curio {

class FxCoinProxy : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FxCoinProxy";
  static constexpr float kBurstTime = 0.25f;
  static constexpr float kFlyTime = 1.f;
  static constexpr float kBurstRange = 100.f;
  const char* type_name() const override { return kTypeName; }

  // Sprite _iconStr of the atlas "UI"; shows the coin, not yet collectable.
  void SetData(std::string_view _iconStr);
  // spawnPos: UI units from the screen centre; targetPos: world position of the end point.
  void Spawn(const engine::Vec3& spawnPos, const engine::Vec3& targetPos, float size);
  // Starts the flight to the target once the burst is over; nothing before.
  void Collect();
  // Back to the pool, hidden.
  void ClearData();

  bool canCollect() const { return canCollect_; }
  const engine::Vec3& targetPos() const { return targetPos_; }
  const engine::Tween& tweener() const { return tweener_; }

 private:
  engine::Ref<engine::Image> imgCoin_;
  engine::Ref<engine::RectTransform> rect_;
  engine::Vec3 targetPos_{0.f};
  engine::Tween tweener_;
  bool canCollect_ = false;
};

}  // namespace curio
