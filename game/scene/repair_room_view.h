// The museum's repair room ("RepairRoom"): 25 dotted squares, and a repair table on square k
// for item k of the item list once a piece of it was found.
#pragma once

#include <vector>

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;
class ShowTable;

class RepairRoomView {
 public:
  static constexpr int MAX_REPAIR_COUNT = 25;

  // Finds "PointRoot" and "TableRoot", lays the dotted squares and makes the tables.
  explicit RepairRoomView(engine::GameObject& itemGO);

  void SetEnable(bool enable);
  // A table for every item that may have one and has none yet; then every table's sparkle
  // follows whether its item can be repaired.
  void RefreshShowTable();
  bool CheckShowTableList(const ItemInfo* info) const;
  // The first child of "TableRoot" (GuideTarget::RepairTable); nullptr when none.
  engine::Transform* GetFirstTable() const;
  // Turns off the sparkle of every table holding that item.
  void CloseTableFX(ItemInfo* info);
  engine::GameObject* itemGO() const { return itemGO_.get(); }

 private:
  engine::ObjectRef itemGO_;
  engine::Ref<engine::Transform> pointRoot_, tableRoot_;
  std::vector<engine::Ref<ShowTable>> showTableList_;
};

}  // namespace curio
