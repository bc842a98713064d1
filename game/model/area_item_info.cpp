// One museum room's state. The show list is written whenever it changes (and again on
// SaveGame), so a game killed in the background keeps what the player put on display.
#include "game/model/area_item_info.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/ads/sdk_bundle.h"
#include "game/data/local_save.h"
#include "game/data/ref_area.h"
#include "game/data/save_codec.h"
#include "game/data/save_key.h"
#include "game/economy/currency_mgr.h"
#include "game/frame/send.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"

namespace curio {

// Keeps only a pointer to the table row, so the row must outlive this object. ShowList_ is rebuilt
// from the stored text, while m_showData stays as read until the next save; whatever the loop
// leaves out is then gone from the save too.
AreaItemInfo::AreaItemInfo(const RefArea& ref) : refArae_(&ref) {
  m_isMapUnlock = LocalSave::GetBool(Key(AREA_MAP_UNLOCK), false);
  m_showData = LocalSave::GetString(Key(AREA_SHOW_DATA), "0/0/0/0/0");
  m_areaUnlock = LocalSave::GetBool(Key(AREA_UNLOCK), false);

  const std::string key = Key(AREA_SHOW_DATA);
  for (int index : SaveCodec::ParseIntList(key, m_showData)) {
    // 0 marks an empty stand. Skipping it packs the list: "101/0/103/0/0" loads as two kinds on
    // stands 0 and 1.
    if (index == 0) continue;
    ItemInfo* info = ItemMgr::Instance().GetInfoByIndex(index);
    if (info == nullptr) {
      // A null stand would crash every view that walks the list.
      engine::Log::error(fmt::format("{}: no item kind {}, stand left empty", key, index));
      continue;
    }
    // Tested before the push, so the list never exceeds MAX_SHOW; a sixth valid kind ends the
    // loading.
    if (static_cast<int>(ShowList_.size()) == MAX_SHOW) {
      engine::Log::error(fmt::format("{}: more than {} kinds stored", key, MAX_SHOW));
      break;
    }
    if (std::find(ShowList_.begin(), ShowList_.end(), info) != ShowList_.end()) {
      engine::Log::error(fmt::format("{}: kind {} stored twice", key, index));
      continue;
    }
    ShowList_.push_back(info);
  }
}

int AreaItemInfo::Index() const { return refArae_->Index; }
// Area 101 gives 101 % 100 - 1 = 0 and area 105 gives 4.
int AreaItemInfo::Position() const { return refArae_->Index % 100 - 1; }

std::string AreaItemInfo::Key(const char* constant) const {
  return SaveKey::ForIndex(constant, refArae_->Index);
}

void AreaItemInfo::SetIsMapUnlock(bool value) {
  m_isMapUnlock = value;
  LocalSave::SetBool(Key(AREA_MAP_UNLOCK), value);
}

void AreaItemInfo::SetAreaUnlock(bool value) {
  m_areaUnlock = value;
  LocalSave::SetBool(Key(AREA_UNLOCK), value);
}

void AreaItemInfo::SetShowData(const std::string& value) {
  m_showData = value;
  LocalSave::SetString(Key(AREA_SHOW_DATA), value);
}

std::string AreaItemInfo::EncodeShowList() const {
  // Stands past the end of the list keep their 0, so the text has five fields whatever the list's
  // length.
  int fields[MAX_SHOW] = {0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < ShowList_.size() && i < MAX_SHOW; ++i) fields[i] = ShowList_[i]->Index();
  return SaveCodec::JoinIntList(fields);
}

void AreaItemInfo::SaveData() { SetShowData(EncodeShowList()); }

void AreaItemInfo::UnlockMap() {
  SetIsMapUnlock(true);
  SDKBundle::TrackCustomEvent("UnlockMap", {Index()});
  // Sent last: delivery is synchronous, and handlers must find the map flag already set.
  Send::SendMsg(SendType::RefreshRoom);
}

ItemInfo* AreaItemInfo::GetShowItem(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= ShowList_.size()) return nullptr;
  return ShowList_[static_cast<std::size_t>(index)];
}

bool AreaItemInfo::SetShow(ItemInfo* info) {
  if (info == nullptr) {
    engine::Log::error(fmt::format("Area {}: no kind to show", Index()));
    return false;
  }
  // Looked up before the test for a full room, so a kind already on display answers true even when
  // all five stands are taken.
  if (std::find(ShowList_.begin(), ShowList_.end(), info) != ShowList_.end()) {
    // One copy per kind on display: a second stand for it would pay twice.
    engine::Log::warning(fmt::format("Area {}: kind {} is on display already", Index(), info->Index()));
    return true;
  }
  if (static_cast<int>(ShowList_.size()) >= MAX_SHOW) return false;
  ShowList_.push_back(info);
  SaveData();
  return true;
}

void AreaItemInfo::CancelShow(ItemInfo* info) {
  // A null info needs no test of its own: the list never holds null, so the search finds nothing
  // and nothing is saved.
  auto it = std::find(ShowList_.begin(), ShowList_.end(), info);
  if (it == ShowList_.end()) return;
  ShowList_.erase(it);
  SaveData();
}

double AreaItemInfo::GetUpgradePrice() const {
  if (refArae_->Index == 101) return 0.0;
  // Area 102 costs (2 - 1) * 500 = 500, area 105 costs 2000.
  return static_cast<double>(refArae_->Index % 100 - 1) * 500.0;
}

bool AreaItemInfo::CanBuy() const { return CurrencyMgr::Instance().Gold() >= GetUpgradePrice(); }

bool AreaItemInfo::TryBuy() {
  // The flag test keeps a bought room from being paid for twice; gold exactly equal to the price
  // is enough.
  if (m_areaUnlock || !CanBuy()) return false;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.SetGold(currency.Gold() - GetUpgradePrice());
  SDKBundle::TrackCustomEvent("UnlockRoom", {Index()});
  // Handlers run inside this call, before the room flag is set: AreaUnlock() still reads false for
  // this room, and the payload tells them which one it is.
  Send::SendMsg(SendType::UnlockRefreshArea, {Arg(Position())});
  SetAreaUnlock(true);
  return true;
}

}  // namespace curio
