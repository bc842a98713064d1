// One headless museum frame with the HUD, the flying reward hovering over it and the line window
// open (its gauges follow the countdown every frame): UI events, camera, world model, boosts,
// scene components and windows, tweens, routines. Reports the heap allocations of a warm frame
// (target: none) and how many frames the reward was shown again after it left.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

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
#include "game/model/item_mgr.h"
#include "game/model/model_hooks.h"
#include "game/model/model_startup.h"
#include "game/model/world_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/map_components.h"
#include "game/scene/show_room_view.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/fly_reward_proxy.h"
#include "game/ui/hud_components.h"
#include "game/ui/line_window.h"
#include "game/ui/main_window.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_components.h"
#include "game/ui/window_mgr.h"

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
    engine::TweenManager::global().kill_all();
    engine::RoutineRunner::global().stop_all();
    DropAllSingletonsForTests();
    RefDataMgr::ClearAllCachesForTests();
    GetEconomyHooks() = {};
    GetModelHooks() = {};
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    engine::PrefsStore::current().set_int(BattleMgr::GUIDE_INDEX, 16);
    engine::UtcClock::set_fixed_ms(1767225600000);
    engine::Random::seed(1);
    engine::Resources::set_root(ContentDir());
    engine::ComponentRegistry::reset();
    engine::register_scene_components();
    RegisterWindowComponents();
    RegisterWorldComponents();
    RegisterMapWareComponents();
    RegisterHudComponents();
    scene = std::make_unique<engine::Scene>();
    scene->make_current();
    engine::Input::reset();
    engine::Input::set_screen(450, 800, 1.f);
    engine::UiEventSystem::instance().reset();
    LoadModelTables();
    InitModelLogic();
    ObjectPool::Instance().Init();
    CameraMgr::Instance().Init();
    WorldViewMgr::Instance().Init();
    DescMgr::Instance().Init();
    UIRootTwoD::Create();
    WindowMgr::Instance().OpenWindow<MainWindow>();
    MainWindow* hud = MainWindow::Instance();
    reward = dynamic_cast<FlyRewardProxy*>(hud->flyRewardProxy());
    // A copy on display: the museum earns, visitors come and the countdown runs.
    ItemMgr::Instance().GetInfoByIndex(101)->SetItemShowingLevel(1);
    WindowMgr::Instance().OpenWindow<LineWindow>();
    Send::SendMsg(SendType::ShowFlyReward);
  }
  FlyRewardProxy* reward = nullptr;

  void Frame() {
    constexpr float dt = 1.f / 60.f;
    engine::Time::advance(dt);
    engine::UiEventSystem::instance().step(*scene, engine::UiScreen::current(), dt);
    CameraMgr::Instance().Tick(dt);
    WorldMgr::Instance().Tick(dt);
    BoostMgr::Instance().Tick(dt);
    scene->tick(dt);
    engine::TweenManager::global().step(dt, dt);
    engine::RoutineRunner::global().resume(dt);
    scene->flush_destroyed();
    engine::PrefsStore::current().commit();
    engine::Input::begin_frame();
  }
};

void BM_MuseumFrameFlyRewardAndLineWindow(benchmark::State& state) {
  World w;
  // Warm: the visitor pool loads and instantiates each of its 38 models at its first spawn
  // (one visitor every 9.9 s, of a random model), so make them first; then pools, copy
  // buffers and path tweens.
  // Two idle instances of each model: visitors of one model may walk at the same time.
  std::vector<engine::GameObject*> made;
  for (int copy = 0; copy < 2; ++copy)
    for (int m = 1; m <= ShowRoomView::VISITOR_MODELS; ++m)
      made.push_back(
          ObjectPool::Instance().Get(ShowRoomView::VISITOR_PATH, std::to_string(m), nullptr, false));
  for (engine::GameObject* v : made)
    if (v != nullptr) ObjectPool::Instance().Recycle(v, true);
  for (int i = 0; i < 6000; ++i) {
    if (!w.reward->visible()) Send::SendMsg(SendType::ShowFlyReward);
    w.Frame();
  }
  long allocs = 0;
  long frames = 0;
  long reshown = 0;
  for (auto _ : state) {
    if (!w.reward->visible()) {
      // It left after its 30 s: bring it back outside the measured time.
      state.PauseTiming();
      Send::SendMsg(SendType::ShowFlyReward);
      ++reshown;
      state.ResumeTiming();
    }
    const long before = g_allocations.load(std::memory_order_relaxed);
    w.Frame();
    allocs += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["reshown"] = static_cast<double>(reshown);
  state.counters["line_window_open"] = WindowMgr::Instance().IsOpen("LineWindow") ? 1 : 0;
}
BENCHMARK(BM_MuseumFrameFlyRewardAndLineWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curio
