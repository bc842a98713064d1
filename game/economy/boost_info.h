// The stock of boost items of one boost record.
#pragma once

#include <string>

namespace curio {

struct RefBoost;

class BoostInfo {
 public:
  static constexpr const char* BOOST_BACKPACK_KEY = "BoostBackpack_";

  explicit BoostInfo(const RefBoost& ref);  // reads the stock

  const RefBoost& refBoost() const { return *refBoost_; }
  int index() const { return index_; }

  int BoostBackpack() const { return m_boostBackpack; }
  void SetBoostBackpack(int value);  // stored at once

  // Takes count items and starts (or extends) the kind's timer by the record's Time, once.
  // Short of stock: logs "Not much boost_<index>" and changes nothing.
  void Use(int count);
  void Add(bool showTip);

 private:
  const RefBoost* refBoost_;
  int index_;
  std::string key_;
  int m_boostBackpack = 0;
};

}  // namespace curio
