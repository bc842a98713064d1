// All item kinds, in item-table order: look-ups, the base income of what is on display, and
// the save of the collection.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/frame/payload.h"
#include "game/frame/singleton.h"
#include "game/model/item_info.h"

namespace curio {

class ItemMgr : public Singleton<ItemMgr> {
 public:
  static constexpr double SECOND_INCOME_POINT = 0.05;

  void Init();  // InitList, InitMsg
  void InitList();
  void InitMsg();  // SaveData on SaveGame
  void Clear();    // unregisters

  void SaveData(Payload objs);

  const std::vector<std::unique_ptr<ItemInfo>>& infoList() const { return infoList_; }
  ItemInfo* GetInfoByName(std::string_view name) const;
  ItemInfo* GetInfoByIndex(int index) const;
  std::vector<ItemInfo*> GetListByRoomId(int roomId) const;
  std::vector<ItemInfo*> GetListByRoomIndex(int index) const;
  void ChangeShow(ItemInfo& itemInfo, int beforeLevel, int afterLevel);
  double GetIncomeInSecond() const;
  bool CheckSame(int roomIndex) const;
  bool CheckShow(int id) const;  // logs "Unfind:<id>" for an unknown kind
  int GetCountAll(int index) const;

 private:
  std::vector<std::unique_ptr<ItemInfo>> infoList_;
};

}  // namespace curio
