// The key scheme of saved state: fixed constants, and per-record keys built from a constant
// and the record's Name or Index (so renaming a record orphans its saved state).
#pragma once

#include <string>
#include <string_view>

#include "game/data/boost_type.h"

namespace curio {

class SaveKey {
 public:
  // Item and sundry kinds: constant + "_" + Name ("IS_UNLOCK_CeladonVase").
  static std::string ForName(std::string_view constant, std::string_view name);
  // Areas: "{0}_{1}" with constant and Index ("AREA_UNLOCK_101").
  static std::string ForIndex(std::string_view constant, int index);
  // "BoostBackpack_" + Index, no inserted "_".
  static std::string BoostBackpack(int index);
  // "BoostTotalTime_" / "BoostLastTime_" + the BoostType name, no inserted "_".
  static std::string BoostTotalTime(BoostType type);
  static std::string BoostLastTime(BoostType type);
};

}  // namespace curio
