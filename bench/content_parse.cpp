// Cost of parsing the generated world template and the largest atlas at start-up (file read
// and JSON parse, uncached), the two biggest content files the game reads.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"

namespace {

void ParseUncached(benchmark::State& state, const char* path) {
  engine::Log::set_stderr(false);
  engine::Resources::set_root(CURIO_SOURCE_DIR "/content");
  for (auto _ : state) {
    engine::Resources::clear_cache();
    auto t = engine::Resources::load_template(path);
    if (!t) state.SkipWithError("template missing");
    benchmark::DoNotOptimize(t.get());
  }
}

void BM_ParseWorldTemplate(benchmark::State& state) { ParseUncached(state, "World/World"); }
BENCHMARK(BM_ParseWorldTemplate)->Unit(benchmark::kMillisecond);

void BM_ParseItemAtlas(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::Resources::set_root(CURIO_SOURCE_DIR "/content");
  for (auto _ : state) {
    auto j = engine::Resources::load_json("Atlas/UI/Item");
    if (!j) state.SkipWithError("atlas missing");
    benchmark::DoNotOptimize(j->size());
  }
}
BENCHMARK(BM_ParseItemAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
