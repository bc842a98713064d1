// Cost of one routine pass with 1000 waiting routines, and proof that a warm runner (its
// entry list and the pool of coroutine frames) allocates nothing: operator new is counted.
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/routine/routine_runner.h"

namespace {

using engine::Routine;
using engine::RoutineRunner;

constexpr int kRoutines = 1000;
constexpr float kStep = 1.0f / 60.0f;

// Warms the runner for 30 passes, then measures passes and the allocations they make.
void measure_passes(benchmark::State& state, RoutineRunner& r, int& counter) {
  for (int i = 0; i < 30; ++i) r.resume(kStep);
  const long before = g_allocations;
  for (auto _ : state) r.resume(kStep);
  state.counters["allocs_per_pass"] =
      static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(counter);
}

Routine looping(int& counter, float seconds) {
  for (;;) {
    ++counter;
    if (seconds > 0.0f) {
      co_await engine::WaitSeconds{seconds};
    } else {
      co_await engine::WaitFrame{};
    }
  }
}

void BM_Resume1000WaitingRoutines(benchmark::State& state) {
  RoutineRunner r;
  int counter = 0;
  for (int i = 0; i < kRoutines; ++i) r.start(looping(counter, i % 2 == 0 ? 0.0f : 0.05f));
  measure_passes(state, r, counter);
}
BENCHMARK(BM_Resume1000WaitingRoutines);

// Short routines that start their successor before they end: starting costs no allocation
// once the frame pool and the entry list are warm.
void start_relay(RoutineRunner& r, int& counter);

Routine relay(RoutineRunner& r, int& counter) {
  co_await engine::WaitFrame{};
  ++counter;
  start_relay(r, counter);
}

void start_relay(RoutineRunner& r, int& counter) { r.start(relay(r, counter)); }

void BM_Resume1000RestartingRoutines(benchmark::State& state) {
  RoutineRunner r;
  int counter = 0;
  for (int i = 0; i < kRoutines; ++i) start_relay(r, counter);
  measure_passes(state, r, counter);
}
BENCHMARK(BM_Resume1000RestartingRoutines);

}  // namespace
