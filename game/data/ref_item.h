// One collection item kind (table item).
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

struct RefItem final : RefBase {
  static constexpr std::string_view kClassName = "RefItem";
  static constexpr int kMinPieceCount = 1;
  static constexpr int kMaxPieceCount = 5;

  int Index = 0;       // room number x 100 + position in the room
  std::string Name;    // part of saved keys and of scene object and picture names
  int RoomId = 0;      // the room (area number) the kind belongs to
  int PieceCount = 0;  // piece slots needed to repair the kind: 1 to 5, 0 when the table is wrong

  // Every record of the table, in row order.
  static RefCache<int, RefItem> cacheMap;
  // The record with that key; nullptr after logging "error RefItem key:" + key when there is none.
  static const RefItem* GetRef(int key);

  std::string_view GetFirstKeyName() const override { return "Index"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
