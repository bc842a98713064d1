// The world manager: message handlers, the two ad rewards and read access to the model.
#include "game/model/world_mgr.h"

#include "engine/core/log.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"
#include "game/model/sundries_item_info.h"

namespace curio {

namespace {

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<WorldMgr> kHandlers[] = {
    On<&WorldMgr::OnOfflineTimeGain>(SendType::OfflineTimeGain),
    On<&WorldMgr::OnTotalBoostMulChange>(SendType::TotalBoostMulChange),
    On<&WorldMgr::OnOpenBoost>(SendType::OpenBoost),
    On<&WorldMgr::SaveData>(SendType::SaveGame),
    On<&WorldMgr::SetWareHouse>(SendType::SetWareHouse),
    On<&WorldMgr::StartCount>(SendType::StartCount),
    On<&WorldMgr::UpgradeLine>(SendType::UpgradeLine),
    On<&WorldMgr::RefreshIncome>(SendType::ShowItemChange),
    On<&WorldMgr::SearchSuccess>(SendType::RefreshRepair),
    On<&WorldMgr::OnOpenAutoCollect>(SendType::OpenAutoCollect),
    On<&WorldMgr::ResetIncomeTimer>(SendType::ResetIncomeTimer),
    On<&WorldMgr::RefreshSellDic>(SendType::RefreshSellDic),
    On<&WorldMgr::OpenDoor>(SendType::OpenDoor),
    On<&WorldMgr::RefreshShowIncome>(SendType::RefreshIncome),
    On<&WorldMgr::SearchAgain>(SendType::SearchAgain),
};
}  // namespace

// The handlers use worldInfo_ without a null check, so the model has to exist before they are
// registered.
void WorldMgr::Init() {
  worldInfo_ = std::make_unique<WorldInfo>();
  RegisterHandlers(kHandlers, this);
  EconomyHooks& hooks = GetEconomyHooks();
  // The hooks capture nothing and go through Instance() on each call; the getters behind them
  // answer 0 while there is no model.
  hooks.income_per_second = [] { return WorldMgr::Instance().GetIncome(); };
  // GetInocmeTime hands back two values: this hook passes on the one written to the reference and
  // drops the returned one.
  hooks.income_time_left = [] {
    float left = 0.f;
    WorldMgr::Instance().GetInocmeTime(left);
    return left;
  };
}

// Removes the message handlers but keeps worldInfo_ and the economy hooks, so the getters still
// answer from the model afterwards.
void WorldMgr::Clear() { UnregisterHandlers(kHandlers, this); }

void WorldMgr::Tick(float dt) {
  // This check also covers UpdateBoost, which uses worldInfo_ unchecked. The model steps before
  // the timers, so on the frame where the boost runs out it has already ticked when the income is
  // refreshed.
  if (!worldInfo_) return;
  worldInfo_->Tick(dt);
  UpdateBoost(dt);
  UpdateAutoCollect(dt);
}

void WorldMgr::UpdateBoost(float dt) {
  if (!BoostOpen_) return;
  boostTime_ += dt;
  // Sent before the end is tested, so the last value can fall a little below zero: 299.98 s
  // elapsed plus a step of 0.05 s sends -0.03.
  Send::SendMsg(SendType::RefreshCountDown, {Arg(MAX_BOOST_TIME - boostTime_)});
  if (boostTime_ >= MAX_BOOST_TIME) {
    // Cleared before the refresh and the message, so code that asks BoostOpen() during either of
    // them sees the boost as over.
    BoostOpen_ = false;
    boostTime_ = 0.f;
    worldInfo_->RefreshIncome();
    Send::SendMsg(SendType::EnableCountDown);
  }
}

// Unlike the boost, this reward runs out without a message; whoever depends on it has to ask
// AutoCollectOpen().
void WorldMgr::UpdateAutoCollect(float dt) {
  if (!AutoCollectOpen_) return;
  autoCollectTime_ += dt;
  if (autoCollectTime_ >= MAX_AUTO_COLLECT_TIME) {
    AutoCollectOpen_ = false;
    autoCollectTime_ = 0.f;
  }
}

// Read access.
ItemInfo* WorldMgr::GetWareHouseItem() const { return worldInfo_ ? worldInfo_->GetWareHouseItem() : nullptr; }
bool WorldMgr::CheckIsSearching() const { return worldInfo_ && worldInfo_->CheckIsSearching(); }
int WorldMgr::GetLevel() const { return worldInfo_ ? worldInfo_->GetLevel() : 0; }
double WorldMgr::GetPrice() const { return worldInfo_ ? worldInfo_->GetPrice() : 0.0; }
double WorldMgr::GetIncome() const { return worldInfo_ ? worldInfo_->GetIncome() : 0.0; }
float WorldMgr::GetInocmeTime(float& incomeTime) const {
  // Zeroed first, so the caller gets a defined value even when there is no model to fill it in.
  incomeTime = 0.f;
  return worldInfo_ ? worldInfo_->GetInocmeTime(incomeTime) : 0.f;
}
ShowRoomInfo* WorldMgr::GetShowRoomInfo() { return worldInfo_ ? &worldInfo_->GetShowRoomInfo() : nullptr; }
bool WorldMgr::GetCanDragDoor() const { return worldInfo_ && worldInfo_->GetCanDragDoor(); }
bool WorldMgr::CheckShow(int roomIndex, int index) const {
  return worldInfo_ && worldInfo_->CheckShow(roomIndex, index);
}
bool WorldMgr::CheckCanSell() const { return worldInfo_ && worldInfo_->CheckCanSell(); }
const std::vector<SellInfo::Listing>& WorldMgr::GetSellDic() const {
  // The list is returned by reference, so the empty one must outlive the call; hence the static.
  static const std::vector<SellInfo::Listing> none;
  return worldInfo_ ? worldInfo_->GetSellDic() : none;
}
double WorldMgr::GetAgainPrice() const { return worldInfo_ ? worldInfo_->GetAgainPrice() : 0.0; }
double WorldMgr::GetInfoPrice(const SundriesItemInfo* info) const {
  return worldInfo_ ? worldInfo_->GetInfoPrice(info) : 0.0;
}
void WorldMgr::CanOpenDoor() {
  if (worldInfo_) worldInfo_->CanOpenDoor();
}
void WorldMgr::CheckRate() {
  if (worldInfo_) worldInfo_->CheckRate();
}

// Handlers.
void WorldMgr::OnOfflineTimeGain(Payload objs) { worldInfo_->OffTimeGain(PayloadGet<std::int64_t>(objs, 0)); }

void WorldMgr::OnTotalBoostMulChange(Payload) {}

void WorldMgr::OnOpenBoost(Payload) {
  // Opening the boost again while it runs restarts it and does not extend it: after 120 s the
  // remaining time goes from 180 s back to 300 s, not to 480 s.
  boostTime_ = 0.f;
  BoostOpen_ = true;
  worldInfo_->RefreshIncome();
  Send::SendMsg(SendType::EnableCountDown);
}

void WorldMgr::SaveData(Payload) { worldInfo_->SaveData(); }

void WorldMgr::SetWareHouse(Payload objs) { worldInfo_->SetWareHouse(PayloadGet<int>(objs, 0)); }

void WorldMgr::StartCount(Payload objs) {
  // Only the third payload value decides here; the box and the position are not read.
  if (PayloadGet<bool>(objs, 2)) worldInfo_->StartCount();
}

void WorldMgr::UpgradeLine(Payload) { worldInfo_->UpgradeLine(); }

// Mind the crossed names: this handler answers ShowItemChange, while the message called
// RefreshIncome goes to RefreshShowIncome.
void WorldMgr::RefreshIncome(Payload) { worldInfo_->RefreshIncome(); }

void WorldMgr::SearchSuccess(Payload) { worldInfo_->SearchSuccess(); }

void WorldMgr::OnOpenAutoCollect(Payload) {
  AutoCollectOpen_ = true;
  CurrencyMgr::Instance().Collect();
}

void WorldMgr::ResetIncomeTimer(Payload) { worldInfo_->ResetIncomeTimer(); }

void WorldMgr::RefreshSellDic(Payload objs) {
  worldInfo_->RefreshSellDic(PayloadGet<SundriesItemInfo*>(objs, 0), PayloadGet<double>(objs, 1));
}

void WorldMgr::OpenDoor(Payload) { worldInfo_->DragDoor(); }

void WorldMgr::RefreshShowIncome(Payload) { worldInfo_->RefreshShowIncome(); }

void WorldMgr::SearchAgain(Payload) { worldInfo_->SearchAgain(); }

}  // namespace curio
