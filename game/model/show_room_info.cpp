// The ticket line and the museum income. The countdown counts every frame, so it is written
// to the store at most once a second while it runs (and at once on every reset), instead of
// only on SaveGame: a game killed in the background keeps its income period.
#include "game/model/show_room_info.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/local_save.h"
#include "game/economy/currency_mgr.h"
#include "game/frame/send.h"
#include "game/model/item_mgr.h"
#include "game/model/world_mgr.h"

namespace curio {

// Derives the museum's income from the line level and runs two clocks on it. RefreshIncome
// computes rate, period, spawn interval and gold cap; Tick then spawns visitors through
// createPeople and advances the countdown, while RefreshShowIncome pays one visitor's ticket.
// Anything that alters the rate, such as the level, the items' income or the boost, takes effect
// only once RefreshIncome has run again. The countdown goes up from 0 to maxIncomeTime_, and
// SetIncomeTimer is the path by which it reaches the store.
ShowRoomInfo::ShowRoomInfo() {
  m_lineLevel = LocalSave::GetInt(LINE_LEVEL, 1);
  if (m_lineLevel < 0) {
    engine::Log::error(fmt::format("{}: bad level {}, using 1", LINE_LEVEL, m_lineLevel));
    m_lineLevel = 1;
  }
  m_incomeTimer = LocalSave::GetFloat(INCOME_TIME, 0.f);
  // A NaN timer would never compare as reaching maxIncomeTime_, so the countdown in Tick could not
  // end.
  if (!std::isfinite(m_incomeTimer) || m_incomeTimer < 0.f) {
    engine::Log::error(fmt::format("{}: bad value {}, using 0", INCOME_TIME, m_incomeTimer));
    m_incomeTimer = 0.f;
  }
  // Row 0 serves room 0 with kinds 101 to 105, and so on. The order inside a row is the visiting
  // route, so sorting a row would change it.
  showDic_ = {{104, 105, 102, 101, 103},
              {203, 204, 205, 201, 202},
              {302, 304, 305, 301, 303},
              {405, 404, 402, 401, 403},
              {504, 505, 501, 502, 503}};
  RefreshIncome();
  canCreate_ = SecondIncome_ != 0.0;
}

void ShowRoomInfo::SetLineLevel(int value) {
  m_lineLevel = value;
  RefreshIncome();
  LocalSave::SetInt(LINE_LEVEL, value);
}

void ShowRoomInfo::SetIncomeTimer(float value) {
  m_incomeTimer = value;
  unsavedTime_ = 0.f;
  LocalSave::SetFloat(INCOME_TIME, value);
}

void ShowRoomInfo::RefreshIncome() {
  const int L = m_lineLevel;
  float a = 0.f;
  if (L != 0) {
    // Level 3 gives a period of 3600 + 2 x 1800 = 7200 s, an income factor of 1.03 and a spawn
    // interval of 10 - 0.3 = 9.7 s.
    maxIncomeTime_ = BASE_INCOME_TIME + static_cast<float>(L - 1) * INCOME_TIME_ADD;
    SecondIncome_ = (1.0 + L * 0.01) * ItemMgr::Instance().GetIncomeInSecond();
    if (WorldMgr::Instance().BoostOpen()) SecondIncome_ *= 2.0;
    a = static_cast<float>(L) * 0.1f;
  } else {
    SecondIncome_ = 0.0;
    maxIncomeTime_ = 0.f;
  }
  // The interval reaches its 3 s floor at level 70, where a is 7.
  duration_ = std::clamp(BASE_DURATION - a, 3.f, BASE_DURATION);
  // With no income, neither visitors nor the countdown run. This also switches a finished
  // countdown back on; Tick ends it again on its next run if the timer is still at the period.
  canCreate_ = canCountIncome_ = SecondIncome_ != 0.0;
  CurrencyMgr::Instance().RefreshMaxGold(L);
  Send::SendMsg(SendType::RefreshLineWindow);
}

void ShowRoomInfo::Tick(float dt) {
  if (canCreate_) {
    timer_ += dt;
    if (timer_ >= duration_) {
      createPeople.Invoke();
      timer_ = 0.f;
    }
  }
  if (canCountIncome_) {
    m_incomeTimer += dt;
    const float left = maxIncomeTime_ - m_incomeTimer;
    // The division holds because canCountIncome_ needs a non-zero income, which level 0 never has,
    // and from level 1 the period is at least 3600 s.
    Send::SendMsg(SendType::RefreshTime, {Arg(left), Arg(left / maxIncomeTime_)});
    if (m_incomeTimer >= maxIncomeTime_) canCountIncome_ = false;
    unsavedTime_ += dt;
    // The frame that ends the countdown is saved at once, since no later tick would write it.
    if (unsavedTime_ >= INCOME_TIME_SAVE_INTERVAL || !canCountIncome_) SetIncomeTimer(m_incomeTimer);
  }
}

void ShowRoomInfo::RefreshShowIncome() {
  // At 2 gold per second a ticket is worth 30.
  const double ticket = SecondIncome_ * peopleComeTime;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  if (WorldMgr::Instance().AutoCollectOpen()) {
    currency.SetGold(currency.Gold() + ticket);
    SetIncomeTimer(0.f);
  } else {
    currency.AddOffsetGold(ticket);
  }
}

double ShowRoomInfo::GetPrice() const {
  if (m_lineLevel == 0) return 0.0;
  // The first upgrade from level 1 costs 3000; at level 3 it is 3000 x 1.44, about 4320.
  const float power = std::pow(PRICE_LEVEL_MUL, static_cast<float>(m_lineLevel - 1));
  const float price = BASE_WINDOW_PRICE * power;
  return static_cast<double>(price);
}

bool ShowRoomInfo::CanUpgrade() const { return CurrencyMgr::Instance().Gold() >= GetPrice(); }

void ShowRoomInfo::UpgradeLine() {
  // The timer is cleared first, so RefreshLineWindow, raised inside SetLineLevel, finds the new
  // period unused. GetPrice depends on the level, so the cost has to be read before this call.
  SetIncomeTimer(0.f);
  SetLineLevel(m_lineLevel + 1);
}

void ShowRoomInfo::ResetIncomeTimer() { SetIncomeTimer(0.f); }

void ShowRoomInfo::DecreaseIncomeTimer(std::int64_t offlineTime) {
  // Time away moves the timer forward, up to the period's end: at level 1, 3000 s plus 900 s away
  // becomes 3600. The sum is made in double, so a long absence is not rounded before the cap.
  const double sum = static_cast<double>(m_incomeTimer) + static_cast<double>(offlineTime);
  SetIncomeTimer(static_cast<float>(std::min(sum, static_cast<double>(maxIncomeTime_))));
}

float ShowRoomInfo::GetInocmeTime(float& incomeTime) const {
  incomeTime = maxIncomeTime_ - m_incomeTimer;
  // Level 0 has no period: nothing is left of it (instead of 0 / 0).
  if (maxIncomeTime_ <= 0.f) return 0.f;
  return (maxIncomeTime_ - m_incomeTimer) / maxIncomeTime_;
}

void ShowRoomInfo::Save() { SetIncomeTimer(m_incomeTimer); }

const std::vector<int>& ShowRoomInfo::GetShowList(int roomIndex) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<int> none;
  if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= showDic_.size()) return none;
  return showDic_[static_cast<std::size_t>(roomIndex)];
}

bool ShowRoomInfo::CheckShow(int roomIndex, int index) const {
  const std::vector<int>& list = GetShowList(roomIndex);
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    engine::Log::error(fmt::format("ShowRoomInfo: room {} has no stop {}", roomIndex, index));
    return false;
  }
  return ItemMgr::Instance().CheckShow(list[static_cast<std::size_t>(index)]);
}

}  // namespace curio
