// The world model: the ticket line, the map, the current warehouse and the sell room's
// market, saved and ticked together; pays offline earnings into the uncollected gold.
#pragma once

#include <cstdint>
#include <vector>

#include "game/model/map_info.h"
#include "game/model/sell_info.h"
#include "game/model/show_room_info.h"
#include "game/model/ware_house_info.h"

namespace curio {

class ItemInfo;
class SundriesItemInfo;

class WorldInfo {
 public:
  WorldInfo() = default;  // builds the four parts in this order
  WorldInfo(const WorldInfo&) = delete;
  WorldInfo& operator=(const WorldInfo&) = delete;

  ShowRoomInfo& showRoomInfo() { return showRoomInfo_; }
  MapInfo& mapInfo() { return mapInfo_; }
  WareHouseInfo& wareHouseInfo() { return wareHouseInfo_; }
  SellInfo& sellInfo() { return sellInfo_; }
  const ShowRoomInfo& showRoomInfo() const { return showRoomInfo_; }
  const MapInfo& mapInfo() const { return mapInfo_; }
  const WareHouseInfo& wareHouseInfo() const { return wareHouseInfo_; }
  const SellInfo& sellInfo() const { return sellInfo_; }

  void SaveData();      // map, ticket line, market
  void Tick(float dt);  // warehouse, ticket line, market
  // Offline seconds: income x seconds x boost into the uncollected gold, countdown advanced.
  void OffTimeGain(std::int64_t offTime);
  // BoostMgr total multiplier x gain into the capped uncollected gold.
  void AddCoin(double gain);

  // Warehouse.
  void SetWareHouse(int index) { wareHouseInfo_.SetWareHouse(index); }
  void StartCount() { wareHouseInfo_.StartCount(); }
  ItemInfo* GetWareHouseItem() const { return wareHouseInfo_.GetWareHouseItem(); }
  bool CheckIsSearching() const { return wareHouseInfo_.CheckIsSearching(); }
  void SearchSuccess() { wareHouseInfo_.SearchSuccess(); }
  bool GetCanDragDoor() const { return wareHouseInfo_.GetCanDragDoor(); }
  void DragDoor() { wareHouseInfo_.DragDoor(); }
  void CanOpenDoor() { wareHouseInfo_.CanOpenDoor(); }
  // Ticket line.
  int GetLevel() const { return showRoomInfo_.LineLevel(); }
  double GetPrice() const { return showRoomInfo_.GetPrice(); }
  bool CanUpgrade() const { return showRoomInfo_.CanUpgrade(); }
  void UpgradeLine() { showRoomInfo_.UpgradeLine(); }
  void RefreshIncome() { showRoomInfo_.RefreshIncome(); }
  double GetIncome() const { return showRoomInfo_.SecondIncome(); }
  float GetInocmeTime(float& incomeTime) const { return showRoomInfo_.GetInocmeTime(incomeTime); }
  void ResetIncomeTimer() { showRoomInfo_.ResetIncomeTimer(); }
  void RefreshShowIncome() { showRoomInfo_.RefreshShowIncome(); }
  bool CheckShow(int roomIndex, int index) const { return showRoomInfo_.CheckShow(roomIndex, index); }
  ShowRoomInfo& GetShowRoomInfo() { return showRoomInfo_; }
  // Map.
  void SearchAgain() { mapInfo_.SearchAgain(); }
  double GetAgainPrice() const { return mapInfo_.GetAgainPrice(); }
  void CheckRate() { mapInfo_.CheckRate(); }
  // Market.
  void RefreshSellDic(SundriesItemInfo* info, double price) { sellInfo_.RefreshSellDic(info, price); }
  double GetInfoPrice(const SundriesItemInfo* info) const { return sellInfo_.GetInfoPrice(info); }
  bool CheckCanSell() const { return sellInfo_.CheckCanSell(); }
  const std::vector<SellInfo::Listing>& GetSellDic() const { return sellInfo_.GetSellDic(); }

 private:
  ShowRoomInfo showRoomInfo_;
  MapInfo mapInfo_;
  WareHouseInfo wareHouseInfo_;
  SellInfo sellInfo_;
};

}  // namespace curio
