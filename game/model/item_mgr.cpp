// The collection: one ItemInfo per item record, look-ups and the base income.
#include "game/model/item_mgr.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/ref_item.h"
#include "game/frame/msg_handlers.h"

namespace curio {
namespace {

// Shared by InitMsg and Clear, so what is registered and what is unregistered cannot drift apart.
constexpr MsgHandler<ItemMgr> kHandlers[] = {
    On<&ItemMgr::SaveData>(SendType::SaveGame),
};

}  // namespace

void ItemMgr::Init() {
  InitList();
  InitMsg();
}

void ItemMgr::InitList() {
  // Destroys the existing ItemInfo objects, so pointers handed out earlier by the look-ups dangle
  // after a second call.
  infoList_.clear();
  for (const RefItem& ref : RefItem::cacheMap) infoList_.push_back(std::make_unique<ItemInfo>(ref));
}

void ItemMgr::InitMsg() { RegisterHandlers(kHandlers, this); }

// Only the message handlers go; infoList_ keeps its items and look-ups still work.
void ItemMgr::Clear() { UnregisterHandlers(kHandlers, this); }

void ItemMgr::SaveData(Payload) {
  for (const auto& info : infoList_) info->SaveData();
}

// Linear search returning the first match, or nullptr for an unknown name. The manager keeps
// ownership.
ItemInfo* ItemMgr::GetInfoByName(std::string_view name) const {
  for (const auto& info : infoList_)
    if (info->Name() == name) return info.get();
  return nullptr;
}

ItemInfo* ItemMgr::GetInfoByIndex(int index) const {
  for (const auto& info : infoList_)
    if (info->Index() == index) return info.get();
  return nullptr;
}

// Pointers are borrowed from infoList_ and keep its order; a room without items gives an empty
// list.
std::vector<ItemInfo*> ItemMgr::GetListByRoomId(int roomId) const {
  std::vector<ItemInfo*> list;
  for (const auto& info : infoList_)
    if (info->RoomId() == roomId) list.push_back(info.get());
  return list;
}

// The room index is used directly as the room id.
std::vector<ItemInfo*> ItemMgr::GetListByRoomIndex(int index) const { return GetListByRoomId(index); }

void ItemMgr::ChangeShow(ItemInfo& itemInfo, int beforeLevel, int afterLevel) {
  itemInfo.ChangeShow(beforeLevel, afterLevel);
}

double ItemMgr::GetIncomeInSecond() const {
  int points = 0;
  for (const auto& info : infoList_)
    if (info->ItemShowingLevel() != 0) points += info->GetGreatPoint(info->ItemShowingLevel());
  // Points are summed as integers and scaled once: displayed items worth 10 and 4 points give 14 *
  // 0.05 = 0.7.
  return static_cast<double>(points) * SECOND_INCOME_POINT;
}

// One item kind in the room with enough equal copies is sufficient; copies of different kinds are
// not added together.
bool ItemMgr::CheckSame(int roomIndex) const {
  for (const auto& info : infoList_)
    if (info->RoomId() == roomIndex && info->CheckSame()) return true;
  return false;
}

bool ItemMgr::CheckShow(int id) const {
  if (const ItemInfo* info = GetInfoByIndex(id)) return info->CheckShow();
  engine::Log::error(fmt::format("Unfind:{}", id));
  return false;
}

int ItemMgr::GetCountAll(int index) const {
  int all = 0;
  // Adds up bag copies at all levels for the room, leaving out those on display.
  for (const auto& info : infoList_)
    if (info->RoomId() == index) all += info->GetCountAll();
  return all;
}

}  // namespace curio
