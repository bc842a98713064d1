// Boost stocks and timers, the total income multiplier and the fly-reward clock.
#include "game/economy/boost_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/data/ref_boost.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"

namespace curio {
namespace {

// InitMsg and ClearMsg both use this table, so what is registered and what is removed stay the
// same set.
constexpr MsgHandler<BoostMgr> kHandlers[] = {
    On<&BoostMgr::OnSaveGame>(SendType::SaveGame),
    On<&BoostMgr::OnHideFlyReward>(SendType::HideFlyReward),
};

}  // namespace

// The list must exist before the total is summed. A timer whose stored end is still ahead marks
// itself in use while it is built but announces nothing, so SetTotalMul is what brings it into the
// total.
void BoostMgr::Init() {
  InitList();
  SetTotalMul();
  InitMsg();
}

void BoostMgr::InitList() {
  // Clearing first lets a second Init rebuild the lists without duplicates. It also destroys the
  // old objects, so pointers from GetInfo or GetTimer must not be kept across it.
  infoList_.clear();
  timerList_.clear();
  for (const RefBoost& ref : RefBoost::cacheMap) infoList_.push_back(std::make_unique<BoostInfo>(ref));
  for (int t = 0; t < kBoostTypeCount; ++t)
    timerList_.push_back(std::make_unique<BoostTimer>(static_cast<BoostType>(t)));
}

void BoostMgr::InitMsg() { RegisterHandlers(kHandlers, this); }

void BoostMgr::ClearMsg() { UnregisterHandlers(kHandlers, this); }

// Multipliers of different kinds add up: running timers of 2 and 3 give 5, not 6. TotalMul_ starts
// at 0, so the first call sees a change even when the total is the fallback 1.
void BoostMgr::SetTotalMul() {
  float total = 0.f;
  for (const auto& timer : timerList_)
    if (timer->inUse()) total += timer->multiple();
  if (total == 0.f) total = 1.f;
  if (total != TotalMul_) {
    TotalMul_ = total;
    Send::SendMsg(SendType::TotalBoostMulChange);
  }
}

void BoostMgr::Tick(float dt) {
  // A timer that runs out calls SetTotalMul from inside this loop, before the timers after it have
  // advanced.
  for (const auto& timer : timerList_) timer->Tick(dt);
  UpdateFlyTime(dt);
}

void BoostMgr::UpdateFlyTime(float dt) {
  // The clock stands still while a reward is on show, so the next wait starts at HideFlyReward.
  if (IsShowFly_) return;
  curShowFlyTime_ += dt;
  if (curShowFlyTime_ < MAX_SHOW_FLY_TIME) return;
  // Reset before the conditions are checked: without income, or outside the museum, the chance is
  // dropped and another full 60 seconds must pass.
  curShowFlyTime_ = 0.f;
  const EconomyHooks& hooks = GetEconomyHooks();
  const double income = hooks.income_per_second ? hooks.income_per_second() : 0.0;
  const bool inMuseum = hooks.in_museum && hooks.in_museum();
  if (income > 0.0 && inMuseum) {
    // Set before sending, so a HideFlyReward raised during the message is not overwritten
    // afterwards.
    IsShowFly_ = true;
    Send::SendMsg(SendType::ShowFlyReward);
  }
}

void BoostMgr::AddTime(BoostType type, int time) {
  if (BoostTimer* timer = GetTimer(type)) timer->AddTime(time);
}

void BoostMgr::AddBoost(int index, bool use, bool showTip) {
  BoostInfo* info = GetInfo(index);
  if (info == nullptr) return;
  info->Add(showTip);
  // Add comes first so that Use finds an item: a stock of 0 goes to 1 and back to 0.
  if (use) info->Use(1);
}

BoostInfo* BoostMgr::GetInfo(int index) {
  for (const auto& info : infoList_)
    if (info->index() == index) return info.get();
  return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType type) {
  for (const auto& timer : timerList_)
    if (timer->type() == type) return timer.get();
  return nullptr;
}

void BoostMgr::OnHideFlyReward(Payload) { IsShowFly_ = false; }

void BoostMgr::OnSaveGame(Payload) { QuitGame(); }

void BoostMgr::QuitGame() {
  for (const auto& timer : timerList_) timer->QuitGame();
}

std::vector<std::pair<float, std::int64_t>> BoostMgr::GetUseTimeDic() const {
  std::vector<std::pair<float, std::int64_t>> dic;
  for (const auto& timer : timerList_) {
    // A LastTime of 0 means no stamp was stored. An end at 1000 with a stamp at 940 gives 60
    // seconds.
    if (timer->LastTime() != 0 && timer->LastTime() < timer->TotalTime())
      dic.emplace_back(timer->multiple(), timer->TotalTime() - timer->LastTime());
  }
  std::stable_sort(dic.begin(), dic.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return dic;
}

std::string BoostMgr::GetBoostMulDes() const {
  if (TotalMul_ > 1.f) return fmt::format("x{}", TotalMul_);
  return {};
}

}  // namespace curio
