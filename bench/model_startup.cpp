// Start-up of the rules from an empty store: the six table loads, then the model's part of
// the start-up order (grade ... offline earnings). Target: 20 ms.
#include "game/model/model_startup.h"

#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/res/resources.h"
#include "game/data/ref_data_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/singleton.h"
#include "game/model/world_mgr.h"

namespace curio {
namespace {

std::string ContentDir() {
  if (const char* env = std::getenv("CURIO_CONTENT_DIR"); env && *env) return env;
  return CURIO_SOURCE_DIR "/content";
}

void BM_ModelStartup(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::UtcClock::set_fixed_ms(1767225600000);
  engine::Resources::set_root(ContentDir());
  for (auto _ : state) {
    state.PauseTiming();
    DropAllSingletonsForTests();
    RefDataMgr::ClearAllCachesForTests();
    GetEconomyHooks() = {};
    engine::Resources::clear_cache();
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    state.ResumeTiming();
    LoadModelTables();
    InitModelLogic();
    benchmark::DoNotOptimize(WorldMgr::Instance().GetLevel());
  }
}
BENCHMARK(BM_ModelStartup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curio
