// One page of the exhibition window's bag: 15 slots (rows of the pooled "BegPage") showing
// the room's bag copies 15 x page to 15 x page + 14, kind by kind and level by level.
#pragma once

#include <vector>

#include "engine/scene/object_ref.h"
#include "game/ui/show_room_item.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class BegPageItem {
 public:
  static constexpr int kPageSize = 15;

  // roomIndex: the room number (RoomId of its kinds); the kinds are read once here.
  BegPageItem(engine::GameObject* itemGO, int roomIndex, int pageIndex);
  BegPageItem(BegPageItem&&) = default;
  BegPageItem& operator=(BegPageItem&&) = default;

  // Every slot emptied, then the page's copies laid in.
  void Refresh();
  // Every slot cleared, the page object back to the pool.
  void ClearData();
  engine::GameObject* GetFirstItem() const;
  ShowRoomItem* GetHit(const engine::GameObject* object);

  int pageIndex() const { return pageIndex_; }
  int roomIndex() const { return roomIndex_; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::RectTransform* pageRect() const { return pageRect_.get(); }
  std::vector<ShowRoomItem>& showItemList() { return showItemList_; }
  const std::vector<ShowRoomItem>& showItemList() const { return showItemList_; }

 private:
  engine::ObjectRef itemGO_;
  int roomIndex_ = 0;
  engine::Ref<engine::Transform> pageRoot_;
  int pageIndex_ = 0;
  int pageItemIndexLow_ = 0;
  int pageItemIndexHigh_ = 0;
  engine::Ref<engine::RectTransform> pageRect_;
  std::vector<ShowRoomItem> showItemList_;
  std::vector<ItemInfo*> kinds_;
};

}  // namespace curio
