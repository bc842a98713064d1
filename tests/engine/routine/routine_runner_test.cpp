// Routine resume order, wait timing, stops and routines started inside routines.
#include "engine/routine/routine_runner.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Needs count + 1 runs to finish: with count 2 it records name0 when started, name1 on the next
// run and "name end" on the third. The name is taken by value so that it lives in the coroutine's
// frame across waits, while trace is a reference and must outlive the routine.
Routine steps(Trace& trace, std::string name, int count) {
  for (int i = 0; i < count; ++i) {
    trace.push_back(name + std::to_string(i));
    co_await WaitFrame{};
  }
  trace.push_back(name + " end");
}

// The frame is a reference, so the value stored is the caller's loop counter at the moment of
// resuming, not at the start. If the wait never ends, resumed_at keeps the caller's initial -1.
Routine wait_then(int& resumed_at, const int& frame, float seconds, bool unscaled = false) {
  co_await WaitSeconds{seconds, unscaled};
  resumed_at = frame;
}

TEST(RoutineRunner, RunsAtOnceUpToTheFirstWaitThenResumesInStartOrder) {
  RoutineRunner r;
  Trace trace;
  r.start(steps(trace, "a", 2));
  r.start(steps(trace, "b", 1));
  EXPECT_EQ(trace, (Trace{"a0", "b0"}));
  // The frame in which they started does not count as their wait.
  r.resume(0.016f);
  EXPECT_EQ(trace, (Trace{"a0", "b0"}));
  // Both are due in this pass, and a was started first, so a1 comes before b end.
  r.resume(0.016f);
  EXPECT_EQ(trace, (Trace{"a0", "b0", "a1", "b end"}));
  r.resume(0.016f);
  EXPECT_EQ(trace, (Trace{"a0", "b0", "a1", "b end", "a end"}));
  EXPECT_EQ(r.running_count(), 0u);
}

// Summed steps of 1/60 are not exact in floating point, so a wait of 60 steps could easily end one
// frame early or late; the test allows neither. Zero seconds still costs one frame, and so does
// 0.01 s, which is shorter than a step.
TEST(RoutineRunner, WaitSecondsResumesOnTheExactFrameAtAFixedStep) {
  struct Case {
    float seconds;
    int frame;  // frames counted from the first resume after the start frame
  };
  for (const Case c :
       {Case{1.0f, 60}, Case{0.1f, 6}, Case{3.0f, 180}, Case{0.0f, 1}, Case{0.01f, 1}, Case{0.5f, 30}}) {
    RoutineRunner r;
    int frame = 0;
    int resumed_at = -1;
    r.start(wait_then(resumed_at, frame, c.seconds));
    r.resume(1.0f / 60.0f);  // the start frame's own pass
    // The loop counts in the outer variable the routine refers to, and runs three frames too far
    // so that a late resume shows its frame number instead of -1.
    for (frame = 1; frame <= c.frame + 3; ++frame) r.resume(1.0f / 60.0f);
    EXPECT_EQ(resumed_at, c.frame) << c.seconds << " s";
  }
}

TEST(RoutineRunner, UnscaledWaitsIgnoreTheTimeScale) {
  RoutineRunner r;
  int frame = 0, scaled = -1, unscaled = -1;
  r.start(wait_then(scaled, frame, 0.5f));
  r.start(wait_then(unscaled, frame, 0.5f, true));
  // The first argument is scaled time, here stopped, and the second is unscaled time. After this
  // start-frame pass, 0.5 s takes two frames of 0.25 s, while the scaled wait gains nothing.
  r.resume(0.0f, 0.25f);
  for (frame = 1; frame <= 3; ++frame) r.resume(0.0f, 0.25f);
  EXPECT_EQ(unscaled, 2);
  EXPECT_EQ(scaled, -1);
}

TEST(RoutineRunner, StopsByHandleRoutineOrName) {
  RoutineRunner r;
  Trace trace;
  RoutineHandle h = r.start(steps(trace, "h", 5));
  // Kept in a variable so that it can still be used to stop the routine after being moved into the
  // runner.
  Routine kept = steps(trace, "k", 5);
  r.start(std::move(kept));
  r.start(steps(trace, "n", 5), "blink");
  r.start(steps(trace, "m", 5), "blink");
  r.start(steps(trace, "x", 5), "other");
  EXPECT_EQ(r.running_count(), 5u);
  EXPECT_TRUE(r.stop(h));
  EXPECT_FALSE(r.stop(h));
  EXPECT_TRUE(r.stop(kept));  // the moved-from routine still names its routine
  // Stopping by name ends all routines started under it and returns how many there were.
  EXPECT_EQ(r.stop("blink"), 2);
  EXPECT_EQ(r.stop("nobody"), 0);
  EXPECT_FALSE(r.is_running(h));
  trace.clear();
  // Two passes are needed: the first belongs to the start frame, and the second lets the one
  // survivor, x, take its next step.
  r.resume(0.1f);
  r.resume(0.1f);
  EXPECT_EQ(trace, (Trace{"x1"}));
}

TEST(RoutineRunner, StoppingDestroysTheFrameAndItsLocals) {
  RoutineRunner r;
  auto token = std::make_shared<int>(7);
  std::weak_ptr<int> watch = token;
  // The pointer is a parameter and not a capture, because parameters are kept in the coroutine
  // frame while captures stay in the lambda object. With token moved in, the frame holds the only
  // owner, so watch expires just when the frame is destroyed.
  auto holder = [](std::shared_ptr<int> t) -> Routine {
    co_await WaitSeconds{100.0f};
    (void)t;
  };
  RoutineHandle h = r.start(holder(std::move(token)));
  EXPECT_FALSE(watch.expired());
  r.stop(h);
  EXPECT_TRUE(watch.expired());
}

Routine inner(Trace& trace) {
  trace.push_back("inner start");
  co_await WaitFrame{};
  trace.push_back("inner end");
}

Routine outer(Trace& trace, RoutineRunner& r) {
  trace.push_back("outer start");
  co_await WaitFrame{};
  trace.push_back("outer before");
  // start runs inner up to its first wait before returning, so "inner start" lands between outer's
  // two entries.
  r.start(inner(trace));
  trace.push_back("outer after");
  co_await WaitFrame{};
  trace.push_back("outer end");
}

TEST(RoutineRunner, ARoutineStartedInsideAnotherRunsToItsFirstWaitAtOnce) {
  RoutineRunner r;
  Trace trace;
  r.start(outer(trace, r));
  r.resume(0.1f);
  r.resume(0.1f);
  EXPECT_EQ(trace, (Trace{"outer start", "outer before", "inner start", "outer after"}));
  // The pass in which inner was started counted as its start frame, so it resumes only now, after
  // outer, which started earlier.
  r.resume(0.1f);
  EXPECT_EQ(trace,
            (Trace{"outer start", "outer before", "inner start", "outer after", "outer end", "inner end"}));
}

// The handle is a reference because start returns it only after the first part has run. It is read
// after the first wait, when the caller has filled it in.
Routine self_stopper(Trace& trace, RoutineRunner& r, RoutineHandle& me) {
  trace.push_back("run");
  co_await WaitFrame{};
  r.stop(me);
  trace.push_back("still runs to its next wait");
  co_await WaitFrame{};
  trace.push_back("never");
}

TEST(RoutineRunner, ARoutineStoppingItselfEndsAtItsNextWait) {
  RoutineRunner r;
  Trace trace;
  RoutineHandle me;
  me = r.start(self_stopper(trace, r, me));
  // The second pass makes the routine stop itself; the two after it show that nothing more runs.
  for (int i = 0; i < 4; ++i) r.resume(0.1f);
  EXPECT_EQ(trace, (Trace{"run", "still runs to its next wait"}));
  EXPECT_EQ(r.running_count(), 0u);
}

Routine stops_other(RoutineRunner& r, RoutineHandle& other) {
  co_await WaitFrame{};
  r.stop(other);
}

TEST(RoutineRunner, ARoutineStoppedByAnEarlierOneInThePassDoesNotResume) {
  RoutineRunner r;
  Trace trace;
  RoutineHandle victim;
  // The stopper must start first to come first in the pass. On the second pass both are due, and
  // v1 is missing because the victim was stopped moments before its turn.
  r.start(stops_other(r, victim));
  victim = r.start(steps(trace, "v", 3));
  r.resume(0.1f);
  r.resume(0.1f);
  EXPECT_EQ(trace, (Trace{"v0"}));
}

Routine waits_for(Trace& trace, std::uint64_t id) {
  co_await WaitRoutine{id};
  trace.push_back("after");
}

TEST(RoutineRunner, WaitRoutineResumesWhenTheOtherEnds) {
  RoutineRunner r;
  Trace trace;
  RoutineHandle first = r.start(steps(trace, "s", 2));
  r.start(waits_for(trace, first.id));
  // The first routine ends in the third pass. The fourth leaves room for the waiter to resume then
  // or one pass later, so the test fixes the order but not the frame.
  for (int i = 0; i < 4; ++i) r.resume(0.1f);
  EXPECT_EQ(trace, (Trace{"s0", "s1", "s end", "after"}));
}

TEST(RoutineRunner, NullRoutineIsLoggedAndIgnored) {
  RoutineRunner r;
  LogCapture log;
  RoutineHandle h = r.start(Routine{});
  EXPECT_EQ(h.id, 0u);
  EXPECT_TRUE(log.contains(LogLevel::Error, "routine is null"));
  EXPECT_EQ(r.running_count(), 0u);
}

// The body runs to its co_return inside start, so the handle that comes back already names an
// ended routine.
TEST(RoutineRunner, RoutineThatNeverWaitsHasEndedWhenStartReturns) {
  RoutineRunner r;
  int ran = 0;
  auto once = [](int& n) -> Routine {
    ++n;
    co_return;
  };
  RoutineHandle h = r.start(once(ran));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(r.is_running(h));
}

}  // namespace
}  // namespace engine
