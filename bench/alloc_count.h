// Counts the heap allocations of a whole bench program, so a bench can show that a warm frame
// allocates nothing. Include it in exactly one file of a program (each bench is one file).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

inline std::atomic<long> g_allocations{0};

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace curio::bench {

// The heap allocations of the measured frames, reported per frame.
class AllocMeter {
 public:
  template <class Step>
  void Measure(Step&& step) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    step();
    allocs_ += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames_;
  }
  void Report(benchmark::State& state, const char* counter = "allocs_per_frame") const {
    state.counters[counter] = frames_ ? static_cast<double>(allocs_) / static_cast<double>(frames_) : 0.;
  }

 private:
  long allocs_ = 0;
  long frames_ = 0;
};

}  // namespace curio::bench
