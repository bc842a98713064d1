// RefUnits: reading its columns, and its cache.
#include "game/data/ref_units.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

RefCache<int, RefUnits> RefUnits::cacheMap;

const RefUnits* RefUnits::GetRef(int key) {
  const RefUnits* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("error RefUnits key:" + std::to_string(key));
  return ref;
}

void RefUnits::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}

}  // namespace curio
