// One collection item kind (table item).
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_record.h"

namespace curio {

struct RefItem final : RefRecord<RefItem> {
  static constexpr std::string_view kClassName = "RefItem";
  static constexpr std::string_view kKeyName = "Index";
  static constexpr int kMinPieceCount = 1;
  static constexpr int kMaxPieceCount = 5;

  int Index = 0;       // room number x 100 + position in the room
  std::string Name;    // part of saved keys and of scene object and picture names
  int RoomId = 0;      // the room (area number) the kind belongs to
  int PieceCount = 0;  // piece slots needed to repair the kind: 1 to 5, 0 when the table is wrong

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
