// Time away between a quit and the next start, capped at the time left in the income period,
// handed to the world model as OfflineTimeGain.
#pragma once

#include <cstdint>

#include "game/frame/singleton.h"

namespace curio {

class OfflineMgr : public Singleton<OfflineMgr> {
 public:
  static constexpr const char* OFFLINE_DATE_KEY = "OfflineDate";

  // Reads the stored date, takes the cap from the world model (EconomyHooks), OnPause(false).
  void Init();
  void InitMsg() {}
  void ClearMsg() {}
  void Clear() {}

  // Back after a hide that stamped the time: the cap is taken again from the income period as
  // it stands now, then OnPause(false), so the time away is paid once, as at a start.
  void Resume();

  // pause: stamp now. !pause: measure, log "OffTime :<t>", stamp now, OfflineTimeGain [t].
  void OnPause(bool pause);
  std::int64_t CountOffTime() const;
  // The time between the stamp and now at the last OnPause(false), before the cap: what the
  // welcome-back panel tells (negative when the clock went back). 0 before the first.
  std::int64_t LastAway() const { return lastAway_; }

  std::int64_t OfflineDate() const { return m_offlineDate; }
  void SetOfflineDate(std::int64_t value);
  float maxOffTime() const { return maxOffTime_; }
  float GetOffTimeRewardMul() const { return rewardMul_; }
  bool hasInit() const { return hasInit_; }

 private:
  void TakeCap();
  std::int64_t m_offlineDate = 0;
  std::int64_t lastAway_ = 0;
  bool hasInit_ = false;
  float maxOffTime_ = 300.f;
  float rewardMul_ = 0.1f;
};

}  // namespace curio
