// The five exhibition areas in area-table order, show and cancel routed to a kind's room, and
// the road points where visitors stop in each room.
#pragma once

#include <memory>
#include <vector>

#include "game/frame/payload.h"
#include "game/frame/singleton.h"
#include "game/model/area_item_info.h"

namespace curio {

class ItemInfo;

class AreaMgr : public Singleton<AreaMgr> {
 public:
  static constexpr int ROOM_COUNT = 5;
  static constexpr int STOP_COUNT = 5;

  void Init();   // InitList, InitDic, SaveData on SaveGame
  void Clear();  // unregisters
  void InitList();
  void InitDic();

  void SaveData(Payload objs);

  const std::vector<std::unique_ptr<AreaItemInfo>>& areaInfoList() const { return areaInfoList_; }
  // The area at list position index (0..4); nullptr (logged) out of range.
  AreaItemInfo* GetAreaByPosition(int index) const;
  // UnlockMap of the area at position index.
  void Unlock(int index);
  bool CheckUnlock(int index) const;
  // The area whose Index is index (101..105); nullptr when none.
  AreaItemInfo* GetAreaByIndex(int index) const;
  // In the kind's room (position RoomId - 1); "Room is null" and false when there is none.
  bool SetShow(ItemInfo* info);
  void CancelShow(ItemInfo* info);
  // Positions of the bought rooms, in list order.
  std::vector<int> GetUnlockList() const;
  void GetUnlockList(std::vector<int>& out) const;  // no allocation once out has grown
  bool CheckStop(int index, int curRoadIndex) const;
  // Stop points of room position index, in visit order; empty out of range.
  const std::vector<int>& GetStops(int index) const;

 private:
  std::vector<std::unique_ptr<AreaItemInfo>> areaInfoList_;
  std::vector<std::vector<int>> stopDic_;
};

}  // namespace curio
