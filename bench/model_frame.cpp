// One frame of the game without a scene (the rules' ticks as the start-up component runs
// them, routines, the store's commit: RunGameFrame) with every room bought, every kind on display, visitors
// paying, the ad boost counting down and a listing waiting for its sale check. Reports the heap allocations
// of a warm frame (target: none).
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/res/resources.h"
#include "game/data/ref_data_mgr.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/send.h"
#include "game/frame/singleton.h"
#include "game/model/area_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/model_startup.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_frame.h"
#include "tests/common/process_reset.h"

// Counts every heap allocation of the process.

namespace curio {
namespace {

std::string ContentDir() {
  if (const char* env = std::getenv("CURIO_CONTENT_DIR"); env && *env) return env;
  return CURIO_SOURCE_DIR "/content";
}

void StartFullMuseum() {
  engine::Log::set_stderr(false);
  testing::ResetProcessForTests();
  engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
  engine::UtcClock::set_fixed_ms(1767225600000);
  engine::Random::seed(1);
  engine::Resources::set_root(ContentDir());
  LoadModelTables();
  InitModelLogic();

  for (const auto& area : AreaMgr::Instance().areaInfoList()) {
    area->UnlockMap();
    area->SetAreaUnlock(true);
  }
  for (const auto& item : ItemMgr::Instance().infoList()) {
    for (int slot = 0; slot < static_cast<int>(item->PieceCountList().size()); ++slot)
      item->AddPiece(true, slot);
    item->AddItem();
    item->SetShow(1);
    AreaMgr::Instance().SetShow(item.get());
  }
  SundriesItemInfo& kind = *SundriesMgr::Instance().ItemInfoList().front();
  kind.SetSundriesCount(3);
  kind.SetOnSell(true);
  Send::SendMsg(SendType::RefreshSellDic, {Arg(&kind), Arg(1e9)});  // 20 %: sells at some check
  // The proceeds key exists in a store that has seen a sale; its very first write would add
  // the store's one allocation for a new key to the frame that sells.
  WorldMgr::Instance().worldInfo().sellInfo().SetSellPrice(0.0);
  Send::SendMsg(SendType::OpenBoost);
}

void BM_ModelFrame(benchmark::State& state) {
  StartFullMuseum();
  WorldMgr& world = WorldMgr::Instance();
  // Every visitor who spawns pays at the desk straight away.
  world.worldInfo().showRoomInfo().createPeople.Subscribe([] { Send::SendMsg(SendType::RefreshIncome); });
  constexpr float dt = 1.f / 60.f;
  long frame = 0;
  auto step = [&] {
    testing::RunGameFrame(nullptr, dt);
    // Keep the boost and the income countdown running however long the benchmark runs.
    if (++frame % 9000 == 0) {
      Send::SendMsg(SendType::OpenBoost);
      Send::SendMsg(SendType::ResetIncomeTimer);
      world.worldInfo().RefreshIncome();
    }
  };
  for (int i = 0; i < 2000; ++i) step();  // warm: message copy buffers, store queue
  long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    step();
    allocs += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["income_per_s"] = world.GetIncome();
}
BENCHMARK(BM_ModelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curio
