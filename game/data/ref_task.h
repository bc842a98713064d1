// A task of a template feature; never loaded in this game (its cache stays empty).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/ref_record.h"

namespace curio {

enum class TaskType : int { Repair = 0, Search = 1, Exhibit = 2, Collect = 3 };

template <>
struct EnumNames<TaskType> {
  static constexpr std::array<std::string_view, 4> names = {"Repair", "Search", "Exhibit", "Collect"};
};

struct RefTask final : RefRecord<RefTask> {
  static constexpr std::string_view kClassName = "RefTask";
  static constexpr std::string_view kKeyName = "TaskId";

  int TaskId = 0;
  curio::TaskType TaskType = curio::TaskType::Repair;
  int Condition = 0;

  void LoadByLine(const TableRow& row, int lineNumber) override;
};

}  // namespace curio
