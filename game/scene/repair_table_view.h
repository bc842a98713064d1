// The repair close-up ("RepairView"), shown in the Repair mode: its camera point and roots.
// The silhouettes, the piece drag and the reveal (SetRepair, UsePiece, CheckDis, ClearPiece)
// are later work.
#pragma once

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class RepairTableView {
 public:
  // Finds "CameraPoint", "TableRoot", "PointRoot", "TreasureRoot", "FXPoint"; hides the view.
  explicit RepairTableView(engine::GameObject& itemGO);

  void SetEnable(bool enable);
  engine::Transform* GetCameraPoint() const { return cameraPoint_.get(); }
  engine::GameObject* itemGO() const { return itemGO_.get(); }

  // Filled in with the repair table's behaviour.
  void SetRepair(ItemInfo* info) { (void)info; }
  void UsePiece(bool enable, ItemInfo* info, int slot) { (void)enable, (void)info, (void)slot; }
  void CheckDis(engine::GameObject* target) { (void)target; }
  void ClearPiece() {}

 private:
  engine::ObjectRef itemGO_;
  engine::Ref<engine::Transform> cameraPoint_, tableRoot_, pointRoot_, treasureRoot_, fxPoint_;
};

}  // namespace curio
