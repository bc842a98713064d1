// RefShop: reading its columns, and its cache.
#include "game/data/ref_shop.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

RefCache<int, RefShop> RefShop::cacheMap;

const RefShop* RefShop::GetRef(int key) {
  const RefShop* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("error RefShop key:" + std::to_string(key));
  return ref;
}

void RefShop::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<curio::UnLockType>("UnLockType");
  Param = GetInt("Param");
  Desc = GetString("Desc");
}

}  // namespace curio
