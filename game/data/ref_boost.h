// One boost offer (table boost).
#pragma once

#include <string>
#include <string_view>

#include "game/data/boost_type.h"
#include "game/data/ref_record.h"

namespace curio {

struct RefBoost final : RefRecord<RefBoost> {
  static constexpr std::string_view kClassName = "RefBoost";
  static constexpr std::string_view kKeyName = "Index";

  int Index = 0;  // part of the stock key "BoostBackpack_" + Index
  curio::BoostType BoostType = curio::BoostType::Boost_x2;
  float Multiple = 0.f;  // income multiplier while the boost runs
  int Time = 0;          // seconds one use adds to the boost timer
  std::string IconStr;

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
