// Wall-clock boost timer of one kind.
#include "game/economy/boost_timer.h"

#include "game/data/local_save.h"
#include "game/data/ref_boost.h"
#include "game/data/save_key.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/time_mgr.h"

namespace curio {

BoostTimer::BoostTimer(BoostType type)
    : type_(type), totalKey_(SaveKey::BoostTotalTime(type)), lastKey_(SaveKey::BoostLastTime(type)) {
  for (const RefBoost& ref : RefBoost::cacheMap) {
    if (ref.BoostType == type) {
      multiple_ = ref.Multiple;
      iconStr_ = ref.IconStr;
      break;
    }
  }
  m_totalTime = LocalSave::GetTimeStamp(totalKey_, 0);
  m_lastTime = LocalSave::GetTimeStamp(lastKey_, 0);
  // inUse_ is still false here, so CountTime can switch it on but cannot reach the call to
  // BoostMgr, whose timer list is still being filled.
  CountTime();
}

void BoostTimer::SetTotalTime(std::int64_t value) {
  m_totalTime = value;
  LocalSave::SetInt64(totalKey_, value);
}

void BoostTimer::SetLastTime(std::int64_t value) {
  m_lastTime = value;
  LocalSave::SetInt64(lastKey_, value);
}

void BoostTimer::Tick(float dt) {
  // An idle timer is not polled; AddTime is what sets it going again.
  if (!inUse_) return;
  curTime_ += dt;
  if (curTime_ >= refreshTime_) {
    curTime_ = 0.f;
    CountTime();
  }
}

void BoostTimer::CountTime() {
  const std::int64_t now = TimeMgr::GetTimeStamp(true);
  if (now < m_totalTime) {
    inUse_ = true;
  } else if (inUse_) {
    // Cleared before the total is summed, so the ended kind is left out. The branch needs inUse_,
    // so each run announces its end once.
    inUse_ = false;
    BoostMgr::Instance().SetTotalMul();
  }
  offestTime_ = m_totalTime - TimeMgr::GetTimeStamp(true);
}

void BoostTimer::AddTime(std::int64_t addTime) {
  const std::int64_t now = TimeMgr::GetTimeStamp(true);
  // A finished timer restarts from now: with an old end of 1000, a now of 1500 and 300 added, the
  // end is 1800, not 1300. A running timer keeps its end and is extended from there.
  if (now >= m_totalTime) {
    SetTotalTime(now);
    SetLastTime(now);
  }
  // Held inside the stamps' range, so a huge grant cannot overflow the end time.
  const std::int64_t room = LocalSave::kMaxTimeStamp - m_totalTime;
  SetTotalTime(addTime > room ? LocalSave::kMaxTimeStamp : m_totalTime + addTime);
  // Must be set before SetTotalMul, which counts only timers in use.
  inUse_ = true;
  BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::QuitGame() { SetLastTime(TimeMgr::GetTimeStamp(true)); }

std::int64_t BoostTimer::GetChange() const {
  if (m_lastTime != 0 && m_lastTime < m_totalTime) return m_totalTime - m_lastTime;
  return 0;
}

}  // namespace curio
