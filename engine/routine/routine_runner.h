// Runs timed routines: started and stopped by handle, by routine or by name, resumed once
// a frame on the main thread in the order they were started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

struct RoutineHandle {
  std::uint64_t id = 0;  // the Routine's id; 0 = none
  bool operator==(const RoutineHandle&) const = default;
};

// Timing rules (the usual engine ones):
// - start() runs the routine at once, inside the call, up to its first wait; a routine
//   that never waits has ended when start() returns. This holds for routines started
//   from inside another routine too: the inner one runs to its first wait, then the
//   outer one goes on.
// - resume(dt) runs, in start order, every routine whose wait is over. A routine started
//   during a resume() is not resumed again in that same pass.
// - The frame in which a wait begins does not count towards it: WaitFrame resumes in the
//   next frame's pass, WaitSeconds{s} in the first pass after which the frame times of
//   the following passes add up to s (10 µs of rounding is forgiven, so 60 steps of 1/60 s
//   make one second). A wait that begins outside resume() belongs to the coming pass's
//   frame, because the frame loop resumes routines after everything else of the frame.
class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();  // destroys the frames of routines still running
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // The game's runner, resumed by the frame loop.
  static RoutineRunner& global();

  // A null routine logs "routine is null" and returns an empty handle.
  RoutineHandle start(Routine routine, std::string_view name = {});

  // Stopping destroys the routine's frame (its locals go out of scope); a routine that
  // stops itself ends at its next suspension. Unknown or ended routines are ignored.
  bool stop(RoutineHandle handle);
  bool stop(const Routine& routine);
  // Stops every running routine started under this name; returns how many.
  int stop(std::string_view name);
  void stop_all();

  bool is_running(RoutineHandle handle) const;
  std::size_t running_count() const;

  void resume(float dt, float unscaled_dt);
  void resume(float dt) { resume(dt, dt); }

 private:
  struct Entry {
    Routine::Handle handle{};
    std::uint64_t id = 0;
    std::string name;
    bool stopped = false;
  };

  // Runs one routine until it suspends or ends; false when it ended.
  bool run(std::size_t index);
  void destroy(Entry& e);
  Entry* find(std::uint64_t id);
  const Entry* find(std::uint64_t id) const;
  bool on_stack(std::uint64_t id) const;
  void compact();

  std::vector<Entry> entries_;
  std::vector<std::uint64_t> stack_;  // routines executing right now, innermost last
  std::uint64_t pass_ = 0;            // number of the resume pass running or last run
  bool in_pass_ = false;
};

}  // namespace engine
