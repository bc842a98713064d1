// The warehouse: lays out the target kind's pieces (some inside boxes), sundries and money,
// plays the smoke on the box being searched and follows the door drag.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class WareHouseInfo;

class WareHouseView {
 public:
  static constexpr const char* SMOKE_TEMPLATE = "Particle/smoke";
  static constexpr const char* DOOR_PATH = "BG/changku/Warehouse/Door";
  static constexpr const char* OPENED_CHILD = "Opened";  // a box's searched look
  static constexpr float BOXED_SHARE = 0.4f;
  static constexpr float DOOR_OPEN_TIME = 0.5f;
  static constexpr float SLIDE_OPEN_SCALE = 0.5f;

  // Finds its children, resets the boxes, hides all pieces and sundries, hides the view.
  WareHouseView(engine::GameObject& itemGO, WareHouseInfo& info);
  ~WareHouseView();
  WareHouseView(const WareHouseView&) = delete;
  WareHouseView& operator=(const WareHouseView&) = delete;

  // Hiding first resets the boxes and hides every laid-out object.
  void SetEnable(bool enable);
  // Lays out the warehouse for the info's target kind.
  void Refresh();
  // Drag value from the HUD: y follows it, z the previous y; at most 0.5 raises SlideOpen.
  void SetDoorScale(float value);
  // Start (enable): smoke on the box; end: cover off, collider off, smoke stops.
  void SetSmoke(engine::Transform* box, bool enable);
  // Door scale z to 0 in 0.5 s; stops the door tip countdown.
  void OpenDoor();

  engine::Transform* GetCameraPoint() const { return cameraPoint_.get(); }
  engine::Transform* GetWareHouseCameraPoint2() const { return cameraPoint2_.get(); }
  const std::vector<engine::Transform*>& GetFirstPiecePoint() const { return firstPiecePoint_; }
  engine::Transform* GetFlyPoint() const { return flyPoint_.get(); }

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  WareHouseInfo& info() const { return *info_; }
  engine::Transform* door() const { return door_.get(); }
  engine::GameObject* smoke() const { return smoke_.get(); }
  engine::Transform* targetBox() const { return targetBox_.get(); }
  engine::Transform* boxRoot() const { return boxRoot_.get(); }
  engine::Transform* boxItemRoot() const { return boxItemRoot_.get(); }
  engine::Transform* outItemRoot() const { return outItemRoot_.get(); }
  engine::Transform* bigRoot() const { return bigRoot_.get(); }
  engine::Transform* smallRoot() const { return smallRoot_.get(); }
  engine::Transform* moneyRoot() const { return moneyRoot_.get(); }

 private:
  void HideAll();
  void ResetBoxes();
  // Shows `count` names drawn from `names` in distinct slots of `slots`; false (logged) when
  // the slots run out.
  bool PlacePieces(engine::Transform& slots, std::vector<std::string>& names, int count, bool guide);
  void ShowRandomChild(engine::Transform* root, int draws);
  // Stops the smoke of the last box search and lets it free itself.
  void StopSmoke();

  engine::ObjectRef itemGO_;
  WareHouseInfo* info_;
  engine::Ref<engine::Transform> cameraPoint_;
  engine::Ref<engine::Transform> boxRoot_;
  engine::Ref<engine::Transform> itemRoot_;
  engine::Ref<engine::Transform> sundries_;
  engine::Ref<engine::Transform> boxItemRoot_;
  engine::Ref<engine::Transform> outItemRoot_;
  engine::Ref<engine::Transform> bigRoot_;
  engine::Ref<engine::Transform> smallRoot_;
  engine::Ref<engine::Transform> moneyRoot_;
  engine::ObjectRef smoke_;
  engine::Ref<engine::Transform> targetBox_;
  engine::Ref<engine::Transform> cameraPoint2_;
  std::vector<engine::Transform*> firstPiecePoint_;
  engine::Ref<engine::Transform> door_;
  engine::Ref<engine::Transform> flyPoint_;
  std::vector<int> usedSlots_;  // reused between draws so a lay-out does not allocate per draw
};

}  // namespace curio
