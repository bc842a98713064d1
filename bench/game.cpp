// The whole game headless: start-up from an empty store to the end of the first frame (tables,
// world template, windows; target 50 ms of CPU), and one frame in the museum and in the
// warehouse (target 0.5 ms, no allocation once warm).
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "app/qa_host.h"
#include "app/qa_script.h"
#include "bench/alloc_count.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/res/resources.h"
#include "engine/ui/sprites.h"
#include "game/data/ref_data_mgr.h"
#include "game/frame/singleton.h"
#include "tests/common/process_reset.h"

namespace curio {
namespace {

constexpr float kStep = 1.f / 60.f;

Options MakeOptions(const std::filesystem::path& dir) {
  Options o;
  o.headless = true;
  o.data_dir = dir.string();
  o.content_dir = CURIO_SOURCE_DIR "/content";
  o.ads = "none";
  return o;
}

std::filesystem::path FreshDir(int n) {
  auto dir = std::filesystem::temp_directory_path() / ("curio_bench_" + std::to_string(n));
  std::filesystem::remove_all(dir);
  return dir;
}

// Everything a new process would not have: instances, table caches, parsed templates, atlases;
// then the fixed clock and the screen every run starts with.
void Forget() {
  testing::ResetProcessForTests();
  engine::UtcClock::set_fixed_ms(1'800'000'000'000);
  engine::Input::set_screen(450, 800, 1.f);
}

void BM_GameStartupToFirstFrame(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::UtcClock::set_fixed_ms(1'800'000'000'000);
  engine::Input::set_screen(450, 800, 1.f);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Forget();
    auto dir = FreshDir(n++);
    auto app = std::make_unique<GameApp>(MakeOptions(dir));
    state.ResumeTiming();
    app->start();
    // As the program runs: with the templates the build packed (it finds them beside itself).
    engine::Resources::set_packed_root(CURIO_PACKED_DIR);
    engine::headless_frame(*app, kStep);
    state.PauseTiming();
    app->quit();
    app.reset();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameStartupToFirstFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Plays a script to a place, then times frames there.
void FramesAfter(benchmark::State& state, const char* script_text) {
  engine::Log::set_stderr(false);
  engine::UtcClock::set_fixed_ms(1'800'000'000'000);
  engine::Input::set_screen(450, 800, 1.f);
  Forget();
  auto dir = FreshDir(1000);
  GameApp app(MakeOptions(dir));
  app.start();
  float step = kStep;
  HeadlessClock clock{1'800'000'000'000, 0.0};
  GameQaHost host(app, step, clock);
  std::vector<std::string> errors;
  QaRunner runner(ParseQaScript(script_text, "bench", errors), host, kStep);
  engine::headless_frame(app, kStep);
  while (runner.Frame()) engine::headless_frame(app, kStep);
  if (runner.failed()) {
    state.SkipWithError(runner.failure().c_str());
    return;
  }
  for (int i = 0; i < 600; ++i) engine::headless_frame(app, kStep);  // warm the pools
  const long before = g_allocations.load();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine::headless_frame(app, kStep);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
  app.quit();
  std::filesystem::remove_all(dir);
}

void BM_GameFrameMuseum(benchmark::State& state) { FramesAfter(state, "wait 1\n"); }
BENCHMARK(BM_GameFrameMuseum)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWarehouse(benchmark::State& state) {
  FramesAfter(state,
              "tap World/Car/Canvas/btnGO\nwait 2.5\n"
              "tap World/Map/LevelPoint/*/*/Canvas/btnUnlock\nwait 0.5\n"
              "tap World/Map/LevelPoint/*/*/Canvas/btnBuy\nwait 2.5\nexpect mode == Search\n");
}
BENCHMARK(BM_GameFrameWarehouse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curio
