// RefSundries: reading its columns, and its cache.
#include "game/data/ref_sundries.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

RefCache<int, RefSundries> RefSundries::cacheMap;

const RefSundries* RefSundries::GetRef(int key) {
  const RefSundries* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("error RefSundries key:" + std::to_string(key));
  return ref;
}

void RefSundries::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  Name = GetString("Name");
  Price = GetInt("Price");
  EnName = GetString("EnName");
}

}  // namespace curio
