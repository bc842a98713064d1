// Offline earnings: the quit stamp and the capped time away at the next start.
#include "game/economy/offline_mgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/local_save.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/time_mgr.h"
#include "game/frame/send.h"

namespace curio {

void OfflineMgr::Init() {
  m_offlineDate = LocalSave::GetTimeStamp(OFFLINE_DATE_KEY, 0);
  hasInit_ = true;
  TakeCap();
  OnPause(false);
}

void OfflineMgr::Resume() {
  if (!hasInit_) return;
  TakeCap();
  OnPause(false);
}

void OfflineMgr::TakeCap() {
  if (auto timeLeft = GetEconomyHooks().income_time_left) {
    maxOffTime_ = timeLeft();
  } else {
    engine::Log::warning("OfflineMgr: no income period to cap the time away; using 300 s");
  }
}

void OfflineMgr::SetOfflineDate(std::int64_t value) {
  m_offlineDate = value;
  LocalSave::SetInt64(OFFLINE_DATE_KEY, value);
}

void OfflineMgr::OnPause(bool pause) {
  if (!hasInit_) return;
  if (pause) {
    SetOfflineDate(TimeMgr::GetTimeStamp(true));
    return;
  }
  const std::int64_t t = CountOffTime();
  lastAway_ = m_offlineDate == 0 ? 0 : TimeMgr::GetTimeStamp(true) - m_offlineDate;
  engine::Log::info(fmt::format("OffTime :{}", t));
  SetOfflineDate(TimeMgr::GetTimeStamp(true));
  Send::SendMsg(SendType::OfflineTimeGain, {Arg(t)});
}

std::int64_t OfflineMgr::CountOffTime() const {
  const std::int64_t now = TimeMgr::GetTimeStamp(true);
  // Both stamps lie between 1970 and 9999 (stored ones are checked as they are read), so
  // the difference cannot overflow.
  const std::int64_t away = m_offlineDate == 0 ? 0 : now - m_offlineDate;
  // Truncated towards zero; a cap that is no number counts nothing.
  const float f = std::isnan(maxOffTime_) ? 0.f : std::clamp(maxOffTime_, -9.0e18f, 9.0e18f);
  const std::int64_t cap = static_cast<std::int64_t>(f);
  return away <= cap ? away : cap;
}

}  // namespace curio
