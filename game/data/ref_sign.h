// Daily sign-in reward of a template feature; never loaded in this game (its cache stays empty).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/ref_record.h"

namespace curio {

enum class RewardType : int { Coin = 0, Item = 1 };

template <>
struct EnumNames<RewardType> {
  static constexpr std::array<std::string_view, 2> names = {"Coin", "Item"};
};

struct RefSign final : RefRecord<RefSign> {
  static constexpr std::string_view kClassName = "RefSign";
  static constexpr std::string_view kKeyName = "Day";

  int Day = 0;
  curio::RewardType RewardType = curio::RewardType::Coin;
  int RewardNum = 0;

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
