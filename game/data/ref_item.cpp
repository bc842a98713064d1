// RefItem: reading its columns, and its cache.
#include "game/data/ref_item.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

RefCache<int, RefItem> RefItem::cacheMap;

const RefItem* RefItem::GetRef(int key) {
  const RefItem* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("error RefItem key:" + std::to_string(key));
  return ref;
}

void RefItem::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  Name = GetString("Name");
  RoomId = GetInt("RoomId");
  PieceCount = GetInt("PieceCount");
}

}  // namespace curio
