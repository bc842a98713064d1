// The sundry kinds and the count of what the warehouse hands out.
#include "game/model/sundries_mgr.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/ref_sundries.h"
#include "game/frame/msg_handlers.h"

namespace curio {
namespace {

// Owns one stock object per table row and changes the counts when a GetSundries message arrives.
// Init fills the list before registering this table, so the handler finds its kinds, and Clear
// unregisters through the same table.
constexpr MsgHandler<SundriesMgr> kHandlers[] = {
    On<&SundriesMgr::GetSundries>(SendType::GetSundries),
};

}  // namespace

void SundriesMgr::Init() {
  InitList();
  RegisterHandlers(kHandlers, this);
}

void SundriesMgr::Clear() { UnregisterHandlers(kHandlers, this); }

void SundriesMgr::InitList() {
  // Destroys the existing objects, so pointers handed out earlier by GetInfoById or GetInfoByName
  // become invalid.
  itemInfoList_.clear();
  for (const RefSundries& ref : RefSundries::cacheMap)
    itemInfoList_.push_back(std::make_unique<SundriesItemInfo>(ref));
}

void SundriesMgr::GetSundries(Payload objs) {
  const bool add = PayloadGet<bool>(objs, 0);
  const std::string_view name = PayloadGet<std::string_view>(objs, 1);
  SundriesItemInfo* info = GetInfoByName(name);
  if (info == nullptr) {
    engine::Log::error(fmt::format("Not Found Sundries:{}", name));
    return;
  }
  if (add) {
    info->SetSundriesCount(info->SundriesCount() + 1);
  } else if (info->SundriesCount() > 0) {
    // Removal needs at least one unit; an empty stock is logged and left at 0.
    info->SetSundriesCount(info->SundriesCount() - 1);
  } else {
    // A negative stock would sell for a negative base price.
    engine::Log::error(fmt::format("GetSundries: no {} left to remove", name));
  }
}

SundriesItemInfo* SundriesMgr::GetInfoById(int id) const {
  for (const auto& info : itemInfoList_)
    if (info->Index() == id) return info.get();
  return nullptr;
}

// A linear search in table order, so the first of two equal names would win. Callers must handle
// null for an unknown name.
SundriesItemInfo* SundriesMgr::GetInfoByName(std::string_view name) const {
  for (const auto& info : itemInfoList_)
    if (info->Name() == name) return info.get();
  return nullptr;
}

bool SundriesMgr::CheckNotZero() const {
  for (const auto& info : itemInfoList_)
    if (info->SundriesCount() > 0) return true;
  return false;
}

}  // namespace curio
