// RefTask: reading its columns, and its cache.
#include "game/data/ref_task.h"

#include <string>

#include "engine/core/log.h"

namespace curio {

RefCache<int, RefTask> RefTask::cacheMap;

const RefTask* RefTask::GetRef(int key) {
  const RefTask* ref = cacheMap.Find(key);
  if (ref == nullptr) engine::Log::error("error RefTask key:" + std::to_string(key));
  return ref;
}

void RefTask::LoadByLine(const TableRow& row, int lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  TaskId = GetInt("TaskId");
  TaskType = GetEnum<curio::TaskType>("TaskType");
  Condition = GetInt("Condition");
}

}  // namespace curio
