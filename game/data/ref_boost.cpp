// RefBoost: reading its columns, and its cache.
#include "game/data/ref_boost.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

RefCache<int, RefBoost> RefBoost::cacheMap;

const RefBoost* RefBoost::GetRef(int key) {
  const RefBoost* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("error RefBoost key:" + std::to_string(key));
  return ref;
}

void RefBoost::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  BoostType = GetEnum<curio::BoostType>("BoostType");
  Multiple = GetFloat("Multiple");
  Time = GetInt("Time");
  IconStr = GetString("IconStr");
}

}  // namespace curio
