// Daily sign-in reward of a template feature; never loaded in this game (its cache stays empty).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

enum class RewardType : int { Coin = 0, Item = 1 };

template <>
struct EnumNames<RewardType> {
  static constexpr std::array<std::string_view, 2> names = {"Coin", "Item"};
};

struct RefSign final : RefBase {
  static constexpr std::string_view kClassName = "RefSign";

  int Day = 0;
  curio::RewardType RewardType = curio::RewardType::Coin;
  int RewardNum = 0;

  // Every record of the table, in row order.
  static RefCache<int, RefSign> cacheMap;
  // The record with that key; nullptr after logging "error RefSign key:" + key when there is none.
  static const RefSign* GetRef(int key);

  std::string_view GetFirstKeyName() const override { return "Day"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
