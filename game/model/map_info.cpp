// Map squares: search counts, unlock grades and prices. The counts are written whenever they
// change (and again on SaveGame), so a game killed in the background keeps its searches and
// their rising prices.
#include "game/model/map_info.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "game/ads/sdk_bundle.h"
#include "game/data/local_save.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/frame/co_delegator.h"
#include "game/frame/send.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"

namespace curio {

namespace {
// Free of MapInfo, so a routine still waiting when the model goes away touches nothing of it.
engine::Routine DelaySetWareHouse(int index) {
  co_await engine::WaitSeconds{1.f};
  Send::SendMsg(SendType::SetWareHouse, {Arg(index)});
}
}  // namespace

MapInfo::MapInfo() {
  searchTimes_ = LocalSave::GetIntList(MAP_SEARCH_TIMES, "0/0/0/0/0");
  if (searchTimes_.size() != SQUARE_COUNT) {
    engine::Log::error(
        fmt::format("{}: {} counts stored, {} squares", MAP_SEARCH_TIMES, searchTimes_.size(), SQUARE_COUNT));
    searchTimes_.resize(SQUARE_COUNT, 0);
  }
  for (int& t : searchTimes_) {
    if (t < 0) {
      engine::Log::error(fmt::format("{}: negative count {}, using 0", MAP_SEARCH_TIMES, t));
      t = 0;
    }
  }
}

void MapInfo::Save() { LocalSave::SetIntList(MAP_SEARCH_TIMES, searchTimes_); }

bool MapInfo::ValidIndex(int index, const char* what) const {
  if (index >= 0 && index < SQUARE_COUNT) return true;
  engine::Log::error(fmt::format("MapInfo.{}: no square {}", what, index));
  return false;
}

int MapInfo::GetUnlockLevel(int index) const {
  if (!ValidIndex(index, "GetUnlockLevel")) return 0;
  return unlockGrades_[static_cast<std::size_t>(index)];
}

bool MapInfo::CheckCanUnlock(int index) const {
  if (!ValidIndex(index, "CheckCanUnlock")) return false;
  return GradeMgr::Instance().CurGrade() >= unlockGrades_[static_cast<std::size_t>(index)];
}

void MapInfo::Unlock(int index) {
  if (!ValidIndex(index, "Unlock")) return;
  searchTimes_[static_cast<std::size_t>(index)] = 0;
  Save();
}

int MapInfo::GetSearchTimes(int index) const {
  if (index < 0 || index >= SQUARE_COUNT) return 0;
  return searchTimes_[static_cast<std::size_t>(index)];
}

double MapInfo::GetSearchPrice(int index) const {
  if (!ValidIndex(index, "GetSearchPrice")) return 0.0;
  const float factor = std::pow(PRICE_LEVEL_MUL, static_cast<float>(index));
  const int t = searchTimes_[static_cast<std::size_t>(index)];
  return (BASE_SEARCH_PRICE + SEARCH_ADD * static_cast<double>(t)) * static_cast<double>(factor);
}

void MapInfo::Search(int index) {
  if (!ValidIndex(index, "Search")) return;
  curIndex_ = index;
  searchTimes_[static_cast<std::size_t>(index)] += 1;
  Save();
  Send::SendMsg(SendType::RefreshMap);
}

MapInfo::Purchase MapInfo::BuySearch(int index) {
  Purchase out;
  // A locked square sells no search (its buy button is hidden; this guards direct calls).
  if (!AreaMgr::Instance().CheckUnlock(index)) {
    engine::Log::warning(fmt::format("MapSquare: square {} is locked", index));
    return out;
  }
  const double price = GetSearchPrice(index);
  CurrencyMgr& currency = CurrencyMgr::Instance();
  if (currency.Gold() < price) {
    out.result = BuyResult::NoGold;
    return out;
  }
  out.result = BuyResult::Bought;
  out.firstSquareDone = BattleMgr::Instance().AdvanceGuideFrom(GuideStep::FirstSquare);
  SDKBundle::TrackCustomEvent("Search", {index});
  currency.SetGold(currency.Gold() - price);
  Search(index);
  return out;
}

double MapInfo::GetAgainPrice() const { return GetSearchPrice(curIndex_); }

void MapInfo::SearchAgain() {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  const double price = GetSearchPrice(curIndex_);
  // The window checks the gold first; a message raised without that check must not drive
  // the gold below zero.
  if (currency.Gold() < price) {
    engine::Log::error(fmt::format("SearchAgain: {} gold, the search costs {}", currency.Gold(), price));
    return;
  }
  currency.SetGold(currency.Gold() - price);
  Search(curIndex_);
  BattleMgr::Instance().SwitchState(BattleState::Search);
  CoDelegator::StartRoutine(DelaySetWareHouse(curIndex_), "MapInfo.SetWareHouse");
}

void MapInfo::CheckRate() {
  BattleMgr& battle = BattleMgr::Instance();
  if (battle.lastState() == BattleState::Search && battle.State() == BattleState::Show)
    Send::SendMsg(SendType::ShowRate, {Arg(1), Arg(searchTimes_[0])});
}

}  // namespace curio
