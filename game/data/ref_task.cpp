// RefTask: reading its columns.
#include "game/data/ref_task.h"

#include <string>

namespace curio {

// Fills a task from its row, once the base call has pointed the getters at that row.
void RefTask::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  TaskId = GetInt("TaskId");
  TaskType = GetEnum<curio::TaskType>("TaskType");
  Condition = GetInt("Condition");
}

}  // namespace curio
