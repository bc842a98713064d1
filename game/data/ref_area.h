// One exhibition area, a museum room (table area).
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

struct RefArea final : RefBase {
  static constexpr std::string_view kClassName = "RefArea";

  int Index = 0;  // 101 upward; part of the area's saved keys
  std::string Name;
  std::string Desc;
  float UnlockPrice = 0.f;  // read, not used by the rules

  // Every record of the table, in row order.
  static RefCache<int, RefArea> cacheMap;
  // The record with that key; nullptr after logging "Error RefArea index:" + key when there is none.
  static const RefArea* GetRefArea(int key);

  std::string_view GetFirstKeyName() const override { return "Index"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
