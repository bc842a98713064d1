// One suffix of the short number format (table units): UnitsID 0 is thousands.
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_record.h"

namespace curio {

struct RefUnits final : RefRecord<RefUnits> {
  static constexpr std::string_view kClassName = "RefUnits";
  static constexpr std::string_view kKeyName = "UnitsID";

  int UnitsID = 0;
  std::string Part;  // suffix appended to the number

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
