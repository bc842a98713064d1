// Timed income multipliers (stock per boost record, a wall-clock timer per kind) and the
// once-a-minute clock of the flying reward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/economy/boost_info.h"
#include "game/economy/boost_timer.h"
#include "game/frame/payload.h"
#include "game/frame/singleton.h"

namespace curio {

class BoostMgr : public Singleton<BoostMgr> {
 public:
  static constexpr float MAX_SHOW_FLY_TIME = 60.f;

  void Init();  // InitList, SetTotalMul, InitMsg
  void InitList();
  void InitMsg();
  void ClearMsg();
  void Clear() {}

  // Sum of the running kinds' multipliers; 1 when none runs (or before Init).
  float GetTotalMul() const { return TotalMul_ > 0.f ? TotalMul_ : 1.f; }
  float TotalMul() const { return TotalMul_; }
  // Recomputes the total; raises TotalBoostMulChange when it changed.
  void SetTotalMul();

  // Per-frame step (Launch): every timer, then the fly-reward clock.
  void Tick(float dt);
  void UpdateFlyTime(float dt);

  void AddTime(BoostType type, int time);
  void AddBoost(int index, bool use, bool showTip);
  BoostInfo* GetInfo(int index);
  BoostTimer* GetTimer(BoostType type);

  void OnHideFlyReward(Payload objs);
  void OnSaveGame(Payload objs);
  void QuitGame();

  // (multiple, boost time left at the last save) of the timers saved while running,
  // shortest time first.
  std::vector<std::pair<float, std::int64_t>> GetUseTimeDic() const;
  std::string GetBoostMulDes() const;

  bool IsShowFly() const { return IsShowFly_; }
  float curShowFlyTime() const { return curShowFlyTime_; }
  const std::vector<std::unique_ptr<BoostInfo>>& infoList() const { return infoList_; }
  const std::vector<std::unique_ptr<BoostTimer>>& timerList() const { return timerList_; }

 private:
  std::vector<std::unique_ptr<BoostInfo>> infoList_;
  std::vector<std::unique_ptr<BoostTimer>> timerList_;
  bool IsShowFly_ = false;
  float TotalMul_ = 0.f;
  float curShowFlyTime_ = 0.f;
};

}  // namespace curio
