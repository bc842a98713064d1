// CoDelegator: static routine calls on the single runner component.
#include "game/frame/co_delegator.h"

#include <utility>

namespace curio {

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine routine, std::string_view name) {
  Instance();  // the component exists whenever routines run, as on every platform
  return engine::RoutineRunner::global().start(std::move(routine), name);
}

bool CoDelegator::StopRoutine(const engine::Routine& routine) {
  return engine::RoutineRunner::global().stop(routine);
}

bool CoDelegator::StopRoutine(engine::RoutineHandle handle) {
  return engine::RoutineRunner::global().stop(handle);
}

int CoDelegator::StopRoutine(std::string_view name) { return engine::RoutineRunner::global().stop(name); }

bool CoDelegator::IsRunning(engine::RoutineHandle handle) {
  return engine::RoutineRunner::global().is_running(handle);
}

}  // namespace curio
