// RefSign: reading its columns.
#include "game/data/ref_sign.h"

#include <string>

namespace curio {

// Fills a sign-in reward from its row, which the base call has to set before any getter runs.
void RefSign::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Day = GetInt("Day");
  RewardType = GetEnum<curio::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

}  // namespace curio
