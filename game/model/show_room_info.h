// The ticket line: museum income per second, visitor spawning, the income countdown, the line
// upgrade and the order in which visitors view each room's kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "game/model/callback_list.h"

namespace curio {

class ShowRoomInfo {
 public:
  static constexpr const char* LINE_LEVEL = "LINE_LEVEL";
  static constexpr const char* INCOME_TIME = "INCOME_TIME";
  static constexpr float BASE_WINDOW_PRICE = 3000.f;
  static constexpr float PRICE_LEVEL_MUL = 1.2f;
  static constexpr float BASE_INCOME_TIME = 3600.f;
  static constexpr float INCOME_TIME_ADD = 1800.f;
  static constexpr float BASE_DURATION = 10.f;
  static constexpr float peopleComeTime = 15.f;
  // The running countdown is written to the store at most this often (seconds).
  static constexpr float INCOME_TIME_SAVE_INTERVAL = 1.f;

  // Reads the line level and the income timer, fills the visit order, RefreshIncome().
  ShowRoomInfo();

  int LineLevel() const { return m_lineLevel; }
  // Stores, RefreshIncome(), then saves "LINE_LEVEL".
  void SetLineLevel(int value);
  double SecondIncome() const { return SecondIncome_; }
  float IncomeTimer() const { return m_incomeTimer; }
  float maxIncomeTime() const { return maxIncomeTime_; }
  bool canCountIncome() const { return canCountIncome_; }
  bool canCreate() const { return canCreate_; }
  float timer() const { return timer_; }
  float duration() const { return duration_; }

  // Called once per visitor to spawn; the museum scene subscribes.
  CallbackList<> createPeople;

  // Income, spawn interval, gold cap; then RefreshLineWindow.
  void RefreshIncome();
  // Per frame, in every mode: spawning, then the countdown (RefreshTime every frame).
  void Tick(float dt);
  // One visitor's ticket: SecondIncome x 15 into the uncollected gold, or into the gold
  // (and the countdown restarted) while auto-collect runs.
  void RefreshShowIncome();
  // 3000 x 1.2^(L-1) in single precision, widened; 0 at level 0.
  double GetPrice() const;
  bool CanUpgrade() const;
  void UpgradeLine();  // timer 0, then level + 1
  void ResetIncomeTimer();
  void DecreaseIncomeTimer(std::int64_t offlineTime);
  // incomeTime = seconds left; answers the fraction left (0 when there is no period).
  float GetInocmeTime(float& incomeTime) const;
  void Save();  // "INCOME_TIME"
  // Whether the kind at stop index of room roomIndex's visit order is on display.
  bool CheckShow(int roomIndex, int index) const;
  // Item indices of room roomIndex in visit order; empty out of range.
  const std::vector<int>& GetShowList(int roomIndex) const;

 private:
  void SetIncomeTimer(float value);  // stored at once

  int m_lineLevel = 1;
  double SecondIncome_ = 0.0;
  float m_incomeTimer = 0.f;
  float maxIncomeTime_ = 0.f;
  bool canCountIncome_ = false;
  bool canCreate_ = false;
  float timer_ = 0.f;
  float duration_ = BASE_DURATION;
  float unsavedTime_ = 0.f;  // countdown time not yet written to the store
  std::vector<std::vector<int>> showDic_;
};

}  // namespace curio
