// RefItem: reading its columns.
#include "game/data/ref_item.h"

#include <string>

namespace curio {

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
