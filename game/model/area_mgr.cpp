// The five rooms, routing of show and cancel to a kind's room, and visitor stop points.
#include "game/model/area_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/ref_area.h"
#include "game/frame/msg_handlers.h"
#include "game/model/item_info.h"

namespace curio {
namespace {

// Init and Clear share this table, so what is unregistered is exactly what was registered.
constexpr MsgHandler<AreaMgr> kHandlers[] = {
    On<&AreaMgr::SaveData>(SendType::SaveGame),
};

}  // namespace

// ItemMgr must be filled before this runs, because building the areas resolves their stored kinds.
void AreaMgr::Init() {
  InitList();
  InitDic();
  RegisterHandlers(kHandlers, this);
}

// Only the handlers go; the areas and stop points stay readable.
void AreaMgr::Clear() { UnregisterHandlers(kHandlers, this); }

void AreaMgr::InitList() {
  // Destroys the previous areas, so AreaItemInfo pointers taken before a second call dangle.
  areaInfoList_.clear();
  for (const RefArea& ref : RefArea::cacheMap) areaInfoList_.push_back(std::make_unique<AreaItemInfo>(ref));
  if (areaInfoList_.size() != ROOM_COUNT)
    engine::Log::error(fmt::format("AreaMgr: {} areas in the table, the museum has {} rooms",
                                   areaInfoList_.size(), ROOM_COUNT));
}

void AreaMgr::InitDic() {
  // One row per room position; the numbers are road indices that CheckStop compares with a
  // visitor's.
  stopDic_ = {{2, 4, 5, 7, 9}, {2, 4, 5, 7, 9}, {2, 4, 6, 8, 10}, {2, 4, 6, 8, 10}, {2, 4, 6, 8, 10}};
}

void AreaMgr::SaveData(Payload) {
  for (auto& area : areaInfoList_) area->SaveData();
}

AreaItemInfo* AreaMgr::GetAreaByPosition(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= areaInfoList_.size()) {
    engine::Log::error(fmt::format("AreaMgr: no room at position {}", index));
    return nullptr;
  }
  return areaInfoList_[static_cast<std::size_t>(index)].get();
}

void AreaMgr::Unlock(int index) {
  if (AreaItemInfo* area = GetAreaByPosition(index)) area->UnlockMap();
}

bool AreaMgr::CheckUnlock(int index) const {
  const AreaItemInfo* area = GetAreaByPosition(index);
  // Reads the map flag, whereas GetUnlockList goes by the room flag set on purchase.
  return area != nullptr && area->IsMapUnlock();
}

AreaItemInfo* AreaMgr::GetAreaByIndex(int index) const {
  // Matches the table's Index, such as 103, not the list position; an unknown one gives nullptr
  // without a log line.
  for (const auto& area : areaInfoList_)
    if (area->Index() == index) return area.get();
  return nullptr;
}

bool AreaMgr::SetShow(ItemInfo* info) {
  if (info == nullptr) return false;
  const int room = info->RoomId();
  // RoomId counts from 1: room 3 uses position 2, while 0 or a number past the list is refused.
  if (room < 1 || static_cast<std::size_t>(room) > areaInfoList_.size()) {
    engine::Log::error("Room is null");
    return false;
  }
  // False from here can also mean that the room's stands are full.
  return areaInfoList_[static_cast<std::size_t>(room - 1)]->SetShow(info);
}

void AreaMgr::CancelShow(ItemInfo* info) {
  if (info == nullptr) return;
  const int room = info->RoomId();
  if (room < 1 || static_cast<std::size_t>(room) > areaInfoList_.size()) {
    engine::Log::error("Room is null");
    return;
  }
  areaInfoList_[static_cast<std::size_t>(room - 1)]->CancelShow(info);
}

std::vector<int> AreaMgr::GetUnlockList() const {
  std::vector<int> list;
  GetUnlockList(list);
  return list;
}

void AreaMgr::GetUnlockList(std::vector<int>& out) const {
  // Clearing keeps the vector's capacity, so a caller that reuses it avoids new allocations. With
  // areas 101 and 103 bought, it ends up as 0, 2.
  out.clear();
  for (std::size_t i = 0; i < areaInfoList_.size(); ++i)
    if (areaInfoList_[i]->AreaUnlock()) out.push_back(static_cast<int>(i));
}

const std::vector<int>& AreaMgr::GetStops(int index) const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::vector<int> none;
  if (index < 0 || static_cast<std::size_t>(index) >= stopDic_.size()) return none;
  return stopDic_[static_cast<std::size_t>(index)];
}

bool AreaMgr::CheckStop(int index, int curRoadIndex) const {
  const std::vector<int>& stops = GetStops(index);
  // Road index 6 is a stop at position 2 but not at position 0; a position out of range has no
  // stops, so the answer is false.
  return std::find(stops.begin(), stops.end(), curRoadIndex) != stops.end();
}

}  // namespace curio
