// One sundry (junk) kind (table sundries).
#pragma once

#include <string>
#include <string_view>

#include "game/data/ref_record.h"

namespace curio {

struct RefSundries final : RefRecord<RefSundries> {
  static constexpr std::string_view kClassName = "RefSundries";
  static constexpr std::string_view kKeyName = "Index";

  int Index = 0;       // also the id stored in the sale list
  std::string Name;    // part of saved keys and of scene object and picture names
  int Price = 0;       // gold value of one unit
  std::string EnName;  // name shown to the player

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
