// One suffix of the short number format (table units): UnitsID 0 is thousands.
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

struct RefUnits final : RefBase {
  static constexpr std::string_view kClassName = "RefUnits";

  int UnitsID = 0;
  std::string Part;  // suffix appended to the number

  // Every record of the table, in row order.
  static RefCache<int, RefUnits> cacheMap;
  // The record with that key; nullptr after logging "error RefUnits key:" + key when there is none.
  static const RefUnits* GetRef(int key);

  std::string_view GetFirstKeyName() const override { return "UnitsID"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
