// One sundry (junk) kind (table sundries).
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

struct RefSundries final : RefBase {
  static constexpr std::string_view kClassName = "RefSundries";

  int Index = 0;       // also the id stored in the sale list
  std::string Name;    // part of saved keys and of scene object and picture names
  int Price = 0;       // gold value of one unit
  std::string EnName;  // name shown to the player

  // Every record of the table, in row order.
  static RefCache<int, RefSundries> cacheMap;
  // The record with that key; nullptr after logging "error RefSundries key:" + key when there is none.
  static const RefSundries* GetRef(int key);

  std::string_view GetFirstKeyName() const override { return "Index"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
