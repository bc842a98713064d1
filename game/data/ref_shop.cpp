// RefShop: reading its columns.
#include "game/data/ref_shop.h"

#include <string>

namespace curio {

// Fills a shop entry from its row, after the base call that makes the row visible to the getters.
void RefShop::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<curio::UnLockType>("UnLockType");
  Param = GetInt("Param");
  Desc = GetString("Desc");
}

}  // namespace curio
