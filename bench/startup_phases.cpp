// The headless start-up by phase, as the shipped program runs it (packed templates, first frame):
// the whole start-up with the milliseconds of each Launch phase as counters (target: under
// 50 ms in all), and the steps that used to dominate it measured alone: the world template read
// from its JSON and from its packed copy, and the atlases the first frame draws.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/res/resources.h"
#include "engine/ui/sprites.h"
#include "tests/common/process_reset.h"

namespace curio {
namespace {

constexpr const char* kContent = CURIO_SOURCE_DIR "/content";

// "Launch: start-up in 21.3 ms (texts 0.4, tables 0.6, ...)": the phases and their times.
std::map<std::string, double> Phases(const engine::LogCapture& log) {
  std::map<std::string, double> out;
  static const std::regex line(R"(start-up in ([0-9.]+) ms \((.*)\))");
  static const std::regex phase(R"(([a-z]+) ([0-9.]+))");
  for (const engine::LogLine& l : log.lines()) {
    std::smatch m;
    if (!std::regex_search(l.text, m, line)) continue;
    out["total"] = std::stod(m[1]);
    const std::string list = m[2];
    for (std::sregex_iterator it(list.begin(), list.end(), phase), end; it != end; ++it)
      out[(*it)[1]] = std::stod((*it)[2]);
  }
  return out;
}

void BM_HeadlessStartup(benchmark::State& state) {
  engine::Log::set_stderr(false);
  std::map<std::string, double> sums;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testing::ResetProcessForTests();
    engine::UtcClock::set_fixed_ms(1'800'000'000'000);
    engine::Input::set_screen(450, 800, 1.f);
    const auto dir = std::filesystem::temp_directory_path() / ("curio_bench_startup_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.data_dir = dir.string();
    o.content_dir = kContent;
    o.ads = "none";
    auto app = std::make_unique<GameApp>(o);
    engine::LogCapture log;
    state.ResumeTiming();
    app->start();
    // The program finds the packed templates beside itself; the bench is elsewhere.
    engine::Resources::set_packed_root(CURIO_PACKED_DIR);
    engine::headless_frame(*app, 1.f / 60.f);
    state.PauseTiming();
    for (const auto& [name, ms] : Phases(log)) sums[name] += ms;
    app->quit();
    app.reset();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  for (const auto& [name, ms] : sums) state.counters[name + "_ms"] = ms / static_cast<double>(n);
}
BENCHMARK(BM_HeadlessStartup)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// arg 0: the JSON text; 1: the packed copy the build made.
void BM_WorldTemplateRead(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::Resources::set_root(kContent);
  engine::Resources::set_packed_root(state.range(0) ? CURIO_PACKED_DIR : kContent);
  for (auto _ : state) {
    engine::Resources::clear_cache();
    auto t = engine::Resources::load_template("World/World");
    if (!t) state.SkipWithError("World/World did not load");
    benchmark::DoNotOptimize(t.get());
  }
  engine::Resources::set_packed_root("");
}
BENCHMARK(BM_WorldTemplateRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The four atlases the first frame draws from, rasterised and packed.
void BM_FirstFrameAtlases(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::Resources::set_root(kContent);
  for (auto _ : state) {
    engine::Sprites::clear();
    for (const char* atlas : {"Common", "Icon", "UI", "Window"})
      benchmark::DoNotOptimize(engine::Sprites::get(atlas, ""));
  }
}
BENCHMARK(BM_FirstFrameAtlases)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curio
