// The facade of the museum model: owns the world model, runs the two ad rewards (income
// boost and auto-collect, 300 s each) and turns the game's messages into model calls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/frame/payload.h"
#include "game/frame/singleton.h"
#include "game/model/world_info.h"

namespace curio {

class WorldMgr : public Singleton<WorldMgr> {
 public:
  static constexpr float MAX_BOOST_TIME = 300.f;
  static constexpr float MAX_AUTO_COLLECT_TIME = 300.f;

  // Builds the world model (which sets the gold cap), registers the handlers below in this
  // order, and installs the economy's view of the income.
  void Init();
  void Clear();  // unregisters every handler
  bool HasWorld() const { return worldInfo_ != nullptr; }

  // Per frame, every mode: the world model, then the timed rewards.
  void Tick(float dt);

  // The world model; Init must have run.
  WorldInfo& worldInfo() { return *worldInfo_; }
  const WorldInfo& worldInfo() const { return *worldInfo_; }

  bool BoostOpen() const { return BoostOpen_; }
  float boostTime() const { return boostTime_; }
  bool AutoCollectOpen() const { return AutoCollectOpen_; }
  float autoCollectTime() const { return autoCollectTime_; }

  // Read access (0 / false / nullptr before Init).
  ItemInfo* GetWareHouseItem() const;
  bool CheckIsSearching() const;
  int GetLevel() const;
  double GetPrice() const;
  double GetIncome() const;
  float GetInocmeTime(float& incomeTime) const;
  ShowRoomInfo* GetShowRoomInfo();
  bool GetCanDragDoor() const;
  bool CheckShow(int roomIndex, int index) const;
  bool CheckCanSell() const;
  const std::vector<SellInfo::Listing>& GetSellDic() const;
  double GetAgainPrice() const;
  double GetInfoPrice(const SundriesItemInfo* info) const;
  // Actions.
  void CanOpenDoor();
  void CheckRate();

  // Message handlers, in registration order.
  void OnOfflineTimeGain(Payload objs);      // OfflineTimeGain [int64 seconds]
  void OnTotalBoostMulChange(Payload objs);  // TotalBoostMulChange: nothing
  void OnOpenBoost(Payload objs);            // OpenBoost
  void SaveData(Payload objs);               // SaveGame
  void SetWareHouse(Payload objs);           // SetWareHouse [int square]
  void StartCount(Payload objs);             // StartCount [box, position, bool]
  void UpgradeLine(Payload objs);            // UpgradeLine
  void RefreshIncome(Payload objs);          // ShowItemChange
  void SearchSuccess(Payload objs);          // RefreshRepair
  void OnOpenAutoCollect(Payload objs);      // OpenAutoCollect
  void ResetIncomeTimer(Payload objs);       // ResetIncomeTimer
  void RefreshSellDic(Payload objs);         // RefreshSellDic [SundriesItemInfo*, double]
  void OpenDoor(Payload objs);               // OpenDoor
  void RefreshShowIncome(Payload objs);      // RefreshIncome
  void SearchAgain(Payload objs);            // SearchAgain

 private:
  void UpdateBoost(float dt);
  void UpdateAutoCollect(float dt);

  std::unique_ptr<WorldInfo> worldInfo_;
  bool BoostOpen_ = false;
  float boostTime_ = 0.f;
  bool AutoCollectOpen_ = false;
  float autoCollectTime_ = 0.f;
};

}  // namespace curio
