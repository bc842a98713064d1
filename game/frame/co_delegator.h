// The routine runner of plain objects: managers and list entries start timed routines here.
#pragma once

#include <string_view>

#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "game/frame/singleton_mono_behavior.h"

namespace curio {

// Routines run on the engine's global runner, which the frame loop resumes between frames
// (after the tweens step); see engine/routine/routine_runner.h for the timing rules.
class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
 public:
  static constexpr const char* kTypeName = "CoDelegator";
  const char* type_name() const override { return kTypeName; }

  // Runs the routine at once up to its first wait. A null routine logs "routine is null"
  // and gives an empty handle. `name` lets StopRoutine(name) find it.
  static engine::RoutineHandle StartRoutine(engine::Routine routine, std::string_view name = {});
  static bool StopRoutine(const engine::Routine& routine);
  static bool StopRoutine(engine::RoutineHandle handle);
  static int StopRoutine(std::string_view name);
  static bool IsRunning(engine::RoutineHandle handle);
};

}  // namespace curio
