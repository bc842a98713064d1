// RefSign: reading its columns, and its cache.
#include "game/data/ref_sign.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

RefCache<int, RefSign> RefSign::cacheMap;

const RefSign* RefSign::GetRef(int key) {
  const RefSign* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("error RefSign key:" + std::to_string(key));
  return ref;
}

void RefSign::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Day = GetInt("Day");
  RewardType = GetEnum<curio::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

}  // namespace curio
