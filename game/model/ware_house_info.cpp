// The warehouse in progress: target kind, magnifier and door-tip timers, door permission.
#include "game/model/ware_house_info.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/data/local_save.h"
#include "game/frame/send.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"

namespace curio {

// Picks what the current warehouse hides and times the magnifier search and the door tip.
// SetWareHouse chooses the target and starts the tip countdown, StartCount starts a search, and
// Tick advances both and announces their progress or end by message. The first-search flag fixes
// the target until SearchSuccess clears it.
WareHouseInfo::WareHouseInfo() { m_isFirstSearch = LocalSave::GetBool(IS_FIRST_SEARCH, true); }

void WareHouseInfo::SetIsFirstSearch(bool value) {
  m_isFirstSearch = value;
  LocalSave::SetBool(IS_FIRST_SEARCH, value);
}

void WareHouseInfo::SetWareHouse(int index) {
  // Cleared first, so a failed choice leaves null and not the previous warehouse's kind.
  targetItemInfo_ = nullptr;
  // Squares count from 0 and rooms from 1: square 2 draws from room 3.
  curIndex_ = index + 1;
  canCountTip_ = true;
  ItemMgr& items = ItemMgr::Instance();
  if (m_isFirstSearch) {
    targetItemInfo_ = items.GetInfoByIndex(FIRST_TARGET_INDEX);
  } else {
    const std::vector<ItemInfo*> kinds = items.GetListByRoomId(curIndex_);
    if (!kinds.empty())
      targetItemInfo_ =
          kinds[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(kinds.size())))];
  }
  if (targetItemInfo_ == nullptr) {
    // Nothing to lay out: the views would have no pieces to look up.
    engine::Log::error(fmt::format("SetWareHouse: no item kind for square {}", index));
    return;
  }
  Send::SendMsg(SendType::RefreshWareHouse);
}

void WareHouseInfo::StartCount() {
  canCountSearch_ = true;
  searchTimer_ = 0.f;
}

void WareHouseInfo::StopCountTip() {
  tipTimer_ = 0.f;
  canCountTip_ = false;
}

void WareHouseInfo::Tick(float dt) {
  if (canCountSearch_) {
    searchTimer_ += dt;
    Send::SendMsg(SendType::SetSearchRate, {Arg(searchTimer_ / searchDuration_)});
    if (searchTimer_ >= searchDuration_) {
      searchTimer_ = 0.f;
      // Timer and flag are reset before the message, so a handler that calls StartCount again
      // keeps its new search.
      canCountSearch_ = false;
      Send::SendMsg(SendType::SetMagnifier, {Arg(nullptr), Arg(engine::Vec3(0.f)), Arg(false)});
    }
  }
  if (canCountTip_) {
    tipTimer_ += dt;
    if (tipTimer_ >= tipDuration_) {
      canCountTip_ = false;
      tipTimer_ = 0.f;
      Send::SendMsg(SendType::EnableDoorTip);
    }
  }
}

void WareHouseInfo::SearchSuccess() {
  // The check saves a store write on every later search.
  if (m_isFirstSearch) SetIsFirstSearch(false);
}

}  // namespace curio
