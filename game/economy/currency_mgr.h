// Gold, uncollected (offset) gold and the gold cap: every write rounds to whole gold, is stored
// as a money text and announced on the bus.
#pragma once

#include "game/frame/payload.h"
#include "game/frame/singleton.h"

namespace curio {

class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  static constexpr double BASE_MAX_GOLD = 5000.0;
  static constexpr double MAX_GOLD_ADD = 5000.0;
  static constexpr const char* GOLD = "Gold";
  static constexpr const char* OFFSET_GOLD = "OFFSET_GOLD";

  // Reads both pots as stored (no rounding, no save, no message), then InitMsg().
  void Init();
  void InitMsg();  // GetOffsetGold on UpgradeLine
  void ClearMsg();
  void Clear();

  double Gold() const { return m_gold; }
  double OffsetGold() const { return m_offsetGold; }
  double maxGold() const { return maxGold_; }

  // Field: nearest integer, tie to even. Store: the argument in format "0" (tie away from
  // zero). Then GoldChange [before, after]. A NaN or infinite amount is refused and logged.
  void SetGold(double value);
  // As SetGold, then OffetGoldChange [offset gold, cap]. Not capped.
  void SetOffsetGold(double value);
  // The only capped way in: OffsetGold = min(maxGold, OffsetGold + value).
  void AddOffsetGold(double value);
  // Gold += OffsetGold, OffsetGold = 0, "CollectMoney", ResetIncomeTimer.
  void Collect();
  // UpgradeLine handler: collects first.
  void GetOffsetGold(Payload objs);
  // Cap for ticket line level: 0 for level 0, else 5000 × level. No clamp, no message.
  void RefreshMaxGold(int level);

  // Nearest integer, a tie to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
  static double RoundToEven(double value);

 private:
  double maxGold_ = 0.0;
  double m_gold = 0.0;
  double m_offsetGold = 0.0;
};

}  // namespace curio
