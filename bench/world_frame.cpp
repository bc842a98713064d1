// One headless frame of the whole world scene as the game runs it (UI events, camera, world
// model, boosts, scene components, tweens, routines), in the museum and in a warehouse being
// searched. Reports the heap allocations of a warm frame (target: none).
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/res/resources.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_screen.h"
#include "game/data/ref_data_mgr.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/frame/singleton.h"
#include "game/model/battle_mgr.h"
#include "game/model/model_hooks.h"
#include "game/model/model_startup.h"
#include "game/model/world_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/map_components.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/window_components.h"
#include "tests/common/game_frame.h"
#include "tests/common/process_reset.h"

// Counts every heap allocation of the process.

namespace curio {
namespace {

std::string ContentDir() {
  if (const char* env = std::getenv("CURIO_CONTENT_DIR"); env && *env) return env;
  return CURIO_SOURCE_DIR "/content";
}

struct World {
  std::unique_ptr<engine::Scene> scene;

  World() {
    engine::Log::set_stderr(false);
    testing::ResetProcessForTests();
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    engine::PrefsStore::current().set_int(BattleMgr::GUIDE_INDEX, 16);
    engine::UtcClock::set_fixed_ms(1767225600000);
    engine::Random::seed(1);
    engine::Resources::set_root(ContentDir());
    engine::register_scene_components();
    RegisterWindowComponents();
    RegisterWorldComponents();
    RegisterMapWareComponents();
    scene = std::make_unique<engine::Scene>();
    scene->make_current();
    engine::Input::set_screen(450, 800, 1.f);
    LoadModelTables();
    InitModelLogic();
    ObjectPool::Instance().Init();
    CameraMgr::Instance().Init();
    WorldViewMgr::Instance().Init();
  }

  // Launch's ticks: the camera, then the rules.
  static void LaunchTicks(float dt) {
    CameraMgr::Instance().Tick(dt);
    TickModel(dt);
  }
  void Frame() { testing::RunGameFrame(scene.get(), 1.f / 60.f, &LaunchTicks); }
};

void Measure(benchmark::State& state, World& w) {
  for (int i = 0; i < 600; ++i) w.Frame();  // warm: pools, copy buffers, effects
  long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    w.Frame();
    allocs += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(w.scene->object_count());
}

void BM_WorldFrameMuseum(benchmark::State& state) {
  World w;
  Measure(state, w);
}
BENCHMARK(BM_WorldFrameMuseum)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameWareHouse(benchmark::State& state) {
  World w;
  BattleMgr::Instance().SwitchState(BattleState::Search);
  Send::SendMsg(SendType::SetWareHouse, {0});
  Send::SendMsg(SendType::ChangeCameraMode);
  for (int i = 0; i < 90; ++i) w.Frame();  // the glide to the door
  Send::SendMsg(SendType::OpenDoor);
  Measure(state, w);
}
BENCHMARK(BM_WorldFrameWareHouse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curio
