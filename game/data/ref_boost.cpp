// RefBoost: reading its columns.
#include "game/data/ref_boost.h"

#include <string>

namespace curio {

// Fills a boost offer from its row; the base call must come first because the getters read the row
// it stores.
void RefBoost::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  BoostType = GetEnum<curio::BoostType>("BoostType");
  Multiple = GetFloat("Multiple");
  Time = GetInt("Time");
  IconStr = GetString("IconStr");
}

}  // namespace curio
