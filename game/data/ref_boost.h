// One boost offer (table boost).
#pragma once

#include <string>
#include <string_view>

#include "game/data/boost_type.h"
#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

struct RefBoost final : RefBase {
  static constexpr std::string_view kClassName = "RefBoost";

  int Index = 0;  // part of the stock key "BoostBackpack_" + Index
  curio::BoostType BoostType = curio::BoostType::Boost_x2;
  float Multiple = 0.f;  // income multiplier while the boost runs
  int Time = 0;          // seconds one use adds to the boost timer
  std::string IconStr;

  // Every record of the table, in row order.
  static RefCache<int, RefBoost> cacheMap;
  // The record with that key; nullptr after logging "error RefBoost key:" + key when there is none.
  static const RefBoost* GetRef(int key);

  std::string_view GetFirstKeyName() const override { return "Index"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
