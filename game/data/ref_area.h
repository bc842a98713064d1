// One exhibition area, a museum room (table area).
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_record.h"

namespace curio {

struct RefArea final : RefRecord<RefArea> {
  static constexpr std::string_view kClassName = "RefArea";
  static constexpr std::string_view kKeyName = "Index";

  int Index = 0;  // 101 upward; part of the area's saved keys
  std::string Name;
  std::string Desc;
  float UnlockPrice = 0.f;  // read, not used by the rules

  // The record with that key; nullptr after logging "Error RefArea index:" + key when there is none.
  static const RefArea* GetRefArea(int key);

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
