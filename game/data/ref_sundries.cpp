// RefSundries: reading its columns.
#include "game/data/ref_sundries.h"

#include <string>

namespace curio {

// Fills a sundry kind from its row; the getters depend on the base call having stored it.
void RefSundries::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  Name = GetString("Name");
  Price = GetInt("Price");
  EnName = GetString("EnName");
}

}  // namespace curio
