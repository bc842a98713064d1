// The player's stock of one sundry (junk) kind and whether it is listed in the sell room.
#pragma once

#include <string>

namespace curio {

struct RefSundries;

class SundriesItemInfo {
 public:
  static constexpr const char* SUNDURIES_COUNT = "SUNDURIES_COUNT";
  static constexpr const char* ON_SELL = "ON_SELL";

  explicit SundriesItemInfo(const RefSundries& ref);  // reads count and flag

  const RefSundries& refSundries() const { return *refSundries_; }
  int Index() const;
  const std::string& Name() const;

  int SundriesCount() const { return m_sundriesCount; }
  void SetSundriesCount(int value);  // stored at once
  bool OnSell() const { return m_onSell; }
  void SetOnSell(bool value);  // stored at once

  // Unit price x units in stock.
  double GetSellPrice() const;
  void Sell() { SetSundriesCount(0); }

 private:
  const RefSundries* refSundries_;
  std::string countKey_;
  std::string onSellKey_;
  int m_sundriesCount = 0;
  bool m_onSell = false;
};

}  // namespace curio
