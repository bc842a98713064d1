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
  // Every piece count sizes lists, saved keys and scene objects: 2^31-1 would allocate until
  // memory runs out. The art has 2 to 5 pieces; anything outside 1 to 5 is refused (0, an
  // empty or missing cell, is no count at all and is logged as such, or not, by GetInt).
  if (PieceCount != 0 && (PieceCount < kMinPieceCount || PieceCount > kMaxPieceCount)) {
    FieldError("PieceCount", std::to_string(PieceCount) + " (a kind has 1 to 5 pieces; using 0)");
    PieceCount = 0;
  }
}

}  // namespace curio
