// A task of a template feature; never loaded in this game (its cache stays empty).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

enum class TaskType : int { Repair = 0, Search = 1, Exhibit = 2, Collect = 3 };

template <>
struct EnumNames<TaskType> {
  static constexpr std::array<std::string_view, 4> names = {"Repair", "Search", "Exhibit", "Collect"};
};

struct RefTask final : RefBase {
  static constexpr std::string_view kClassName = "RefTask";

  int TaskId = 0;
  curio::TaskType TaskType = curio::TaskType::Repair;
  int Condition = 0;

  // Every record of the table, in row order.
  static RefCache<int, RefTask> cacheMap;
  // The record with that key; nullptr after logging "error RefTask key:" + key when there is none.
  static const RefTask* GetRef(int key);

  std::string_view GetFirstKeyName() const override { return "TaskId"; }
  std::string_view GetTypeName() const override { return kClassName; }
  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
