// RefUnits: reading its columns.
#include "game/data/ref_units.h"

#include <string>

namespace curio {

void RefUnits::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}

}  // namespace curio
