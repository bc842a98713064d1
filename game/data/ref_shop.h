// One entry of the template shop feature (table shop); the museum flow does not read it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

enum class UnLockType : int { None = 0, Gold = 1, Task = 2 };

template <>
struct EnumNames<UnLockType> {
  static constexpr std::array<std::string_view, 3> names = {"None", "Gold", "Task"};
};

struct RefShop final : RefBase {
  static constexpr std::string_view kClassName = "RefShop";

  int ItemId = 0;
  curio::UnLockType UnLockType = curio::UnLockType::None;
  int Param = 0;  // price or task id of the unlock
  std::string Desc;

  // Every record of the table, in row order.
  static RefCache<int, RefShop> cacheMap;
  // The record with that key; nullptr after logging "error RefShop key:" + key when there is none.
  static const RefShop* GetRef(int key);

  std::string_view GetFirstKeyName() const override { return "ItemId"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
