// One wall-clock timer per boost kind: it runs while now < TotalTime, so it keeps running
// while the game is closed.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/boost_type.h"

namespace curio {

class BoostTimer {
 public:
  static constexpr const char* TOTAL_TIME_KEY = "BoostTotalTime_";
  static constexpr const char* LAST_TIME_KEY = "BoostLastTime_";

  // Takes multiple and icon from the kind's first record, reads both stamps, CountTime().
  explicit BoostTimer(BoostType type);

  BoostType type() const { return type_; }
  std::int64_t TotalTime() const { return m_totalTime; }
  void SetTotalTime(std::int64_t value);
  std::int64_t LastTime() const { return m_lastTime; }
  void SetLastTime(std::int64_t value);
  const std::string& iconStr() const { return iconStr_; }
  std::int64_t OffestTime() const { return offestTime_; }
  float multiple() const { return multiple_; }
  bool inUse() const { return inUse_; }

  void Tick(float dt);  // while in use, CountTime() once a second
  void CountTime();
  void AddTime(std::int64_t addTime);
  void QuitGame();  // LastTime = now
  std::int64_t GetChange() const;

 private:
  BoostType type_;
  std::string totalKey_;
  std::string lastKey_;
  std::int64_t m_totalTime = 0;
  std::int64_t m_lastTime = 0;
  std::string iconStr_;
  std::int64_t offestTime_ = 0;
  float multiple_ = 1.f;
  float curTime_ = 0.f;
  float refreshTime_ = 1.f;
  bool inUse_ = false;
};

}  // namespace curio
