// One entry of the template shop feature (table shop); the museum flow does not read it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/ref_record.h"

namespace curio {

enum class UnLockType : int { None = 0, Gold = 1, Task = 2 };

template <>
struct EnumNames<UnLockType> {
  static constexpr std::array<std::string_view, 3> names = {"None", "Gold", "Task"};
};

struct RefShop final : RefRecord<RefShop> {
  static constexpr std::string_view kClassName = "RefShop";
  static constexpr std::string_view kKeyName = "ItemId";

  int ItemId = 0;
  curio::UnLockType UnLockType = curio::UnLockType::None;
  int Param = 0;  // price or task id of the unlock
  std::string Desc;

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
