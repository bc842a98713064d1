// The sell room's market: up to five listed stacks with asking prices, a sale check every
// 180 s spent in the museum, and the proceeds waiting to be collected.
#pragma once

#include <vector>

#include "game/data/save_codec.h"
#include "game/model/callback_list.h"

namespace curio {

class SundriesItemInfo;

class SellInfo {
 public:
  static constexpr const char* SELL_DATA = "SELL_DATA";
  static constexpr const char* SELL_PRICE = "SELL_PRICE";
  static constexpr int MAX_SELL = 5;
  static constexpr int DEFAULT_PERCENT = 80;
  static constexpr int CHANGE_PERCENT_ADD = 2;
  static constexpr double CHANGE_BASE = 1.0;
  static constexpr int MIN_PERCENT = 20;
  static constexpr int MAX_PERCENT = 95;

  // One listing: a sundry kind's whole stack and its asking price.
  struct Listing {
    SundriesItemInfo* info;
    double price;
  };

  // Reads the listings (through SundriesMgr, which must be filled first) and the proceeds.
  SellInfo();

  // "SELL_DATA" from the listings. Also run whenever the listings change.
  void SaveData();
  // Lists the kind at price, or changes the price of its listing. A new listing raises
  // SelectSundries [false, null] and RefreshSellEnable.
  void RefreshSellDic(SundriesItemInfo* info, double price);
  // The asking price of the kind's listing; 0 when it is not listed.
  double GetInfoPrice(const SundriesItemInfo* info) const;
  bool CheckCanSell() const;  // fewer than five listings
  // Listings in the order they were made.
  const std::vector<Listing>& GetSellDic() const { return sellDic_; }

  double SellPrice() const { return m_sellPrice; }
  // Stores the value, calls every priceChange subscriber, then saves "SELL_PRICE".
  void SetSellPrice(double value);
  CallbackList<> priceChange;
  // The sell room's collect button: gold += proceeds, proceeds = 0.
  void CollectSellPrice();

  // Per frame: only in the museum with something listed; a sale check every 180 s.
  void Tick(float dt);
  void CheckSell();
  // Chance in percent that a stack worth baseValue (units in stock) sells at price.
  static int SaleChance(double baseValue, double price, int units);

  bool canCountSell() const { return canCountSell_; }
  float timer() const { return timer_; }
  float sellDuartion() const { return sellDuartion_; }

 private:
  void DropEmptyListings();

  std::vector<Listing> sellDic_;
  std::vector<SaleEntry> saveScratch_;  // reused, so a sale in a frame allocates no list
  double m_sellPrice = 0.0;
  float sellDuartion_ = 180.f;
  float timer_ = 0.f;
  bool canCountSell_ = false;
};

}  // namespace curio
