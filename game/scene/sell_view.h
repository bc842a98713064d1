// The sell counter ("ShopView"), shown in the Sell mode: its camera point. The counter's
// models, texts and buttons (SelectSundries and the price panel) are later work.
#pragma once

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class SundriesItem;

class SellView {
 public:
  // Finds "CameraPoint"; hides the counter.
  explicit SellView(engine::GameObject& itemGO);

  void SetEnable(bool enable);
  engine::Transform* GetCameraPoint() const { return cameraPoint_.get(); }
  engine::GameObject* itemGO() const { return itemGO_.get(); }

  // Filled in with the sell counter's behaviour.
  void SelectSundries(bool enable, SundriesItem* item) { (void)enable, (void)item; }

 private:
  engine::ObjectRef itemGO_;
  engine::Ref<engine::Transform> cameraPoint_;
};

}  // namespace curio
