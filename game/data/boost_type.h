// The boost kinds; their names are part of saved keys ("BoostTotalTime_Boost_x2") and of the
// boost table's "BoostType" column.
#pragma once

#include <array>
#include <string_view>

#include "game/data/enum_names.h"

namespace curio {

enum class BoostType : int {
  Boost_x2 = 0,
  Boost_x4 = 1,
  Boost_x5 = 2,
  Boost_x10 = 3,
  Boost_x20 = 4,
  Boost_x50 = 5,
  Boost_x100 = 6,
  Boost_x500 = 7,
  Boost_x1000 = 8,
};

inline constexpr int kBoostTypeCount = 9;

template <>
struct EnumNames<BoostType> {
  static constexpr std::array<std::string_view, kBoostTypeCount> names = {
      "Boost_x2",  "Boost_x4",   "Boost_x5",   "Boost_x10",  "Boost_x20",
      "Boost_x50", "Boost_x100", "Boost_x500", "Boost_x1000"};
};

}  // namespace curio
