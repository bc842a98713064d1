// Timed routines: C++20 coroutines that wait for seconds or frames between steps.
//
//   Routine blink(Light* l) {
//       for (;;) { l->toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   RoutineRunner::global().start(blink(light), "blink");
//
// Only the waits below can be awaited inside a Routine (anything else does not compile).
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/coro.h"

namespace engine {

// Resume once the given seconds of frame time have passed (scaled time, or the
// unscaled frame time when `unscaled` is set). 0 or less waits one frame.
struct WaitSeconds {
  float seconds = 0.0f;
  bool unscaled = false;
};

// Resume in the next frame.
struct WaitFrame {};

// Resume once the routine with this id (Routine::id, RoutineHandle::id) has ended; for an
// id that is not running this is a wait of one frame.
struct WaitRoutine {
  std::uint64_t id = 0;
};

class Routine {
 public:
  enum class WaitKind : std::uint8_t { None, Frame, Seconds, Routine };

  struct promise_type {
    promise_type();
    Routine get_return_object();
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    coro::suspend_always await_transform(WaitSeconds w) noexcept;
    coro::suspend_always await_transform(WaitFrame) noexcept;
    coro::suspend_always await_transform(WaitRoutine w) noexcept;

    // Frames of routines come from a small-block pool so that starting routines
    // stops allocating once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    bool unscaled = false;
    double wait_seconds = 0.0;
    double waited = 0.0;
    std::uint64_t wait_routine = 0;
    std::uint64_t wait_begin_pass = 0;  // set by the runner when the routine suspends
  };

  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept;
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Holds a coroutine not yet handed to a runner. False for a default-constructed (null)
  // routine and once started.
  bool valid() const { return static_cast<bool>(handle_); }
  // Unique for the whole process. Moving a routine (into start()) leaves its id behind as
  // well, so the routine object can still be used to stop the routine it named.
  std::uint64_t id() const { return id_; }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle h);
  // Hands the coroutine frame over to the runner (the Routine keeps only its id).
  Handle release();

  Handle handle_{};
  std::uint64_t id_ = 0;
};

}  // namespace engine
