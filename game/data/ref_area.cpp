// RefArea: reading its columns.
#include "game/data/ref_area.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

// Looks areas up in the cache RefRecord keeps for them, and fills one record from its row, base
// call first because the getters read the row it sets.
const RefArea* RefArea::GetRefArea(int key) {
  const RefArea* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("Error RefArea index:" + std::to_string(key));
  return ref;
}

void RefArea::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  Name = GetString("Name");
  Desc = GetString("Desc");
  UnlockPrice = GetFloat("UnlockPrice");
}

}  // namespace curio
