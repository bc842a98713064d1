// The sell room in the museum ("ShopRoom"): tapped to enter the Sell mode; its "GuidePoint"
// holds the pointer at the tutorial's sell step. The proceeds button is later work.
#pragma once

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class SellInfo;

class SellRoomView {
 public:
  SellRoomView(engine::GameObject& itemGO, SellInfo* info);

  void SetEnable(bool enable);
  engine::Transform* GetSellRoom() const;
  engine::Transform* GetGuidePoint() const { return guidePoint_.get(); }

 private:
  engine::ObjectRef itemGO_;
  SellInfo* info_;
  engine::Ref<engine::Transform> guidePoint_;
};

}  // namespace curio
