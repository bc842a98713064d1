// The museum's repair room ("RepairRoom"): where the repair tables stand. Laying out the
// dotted squares and the tables (RefreshShowTable, CloseTableFX) is later work.
#pragma once

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class RepairRoomView {
 public:
  explicit RepairRoomView(engine::GameObject& itemGO);

  void SetEnable(bool enable);
  // The first child of "TableRoot" (the pointer's target at guide step 4); nullptr when none.
  engine::Transform* GetFirstTable() const;
  engine::GameObject* itemGO() const { return itemGO_.get(); }

  // Filled in with the repair room's behaviour.
  void RefreshShowTable() {}
  void CloseTableFX(ItemInfo* info) { (void)info; }

 private:
  engine::ObjectRef itemGO_;
  engine::Ref<engine::Transform> pointRoot_, tableRoot_;
};

}  // namespace curio
