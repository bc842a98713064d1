// The map and warehouse on the shipped world: a warehouse lay-out (RefreshWareHouse, while the
// screen is black), a map repaint (RefreshMap) and a door-drag step (SetDoorScale). Reports the
// allocations of each call once warm (a drag step is expected to allocate nothing).
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/res/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_components.h"
#include "game/frame/singleton.h"
#include "game/model/area_mgr.h"
#include "game/model/model_startup.h"
#include "game/model/world_info.h"
#include "game/model/world_mgr.h"
#include "game/scene/map_components.h"
#include "game/scene/map_view.h"
#include "game/scene/ware_house_view.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "tests/common/process_reset.h"

namespace {

using namespace curio;

// The world that the benches below measure, built without the HUD or window components. The world
// pointer is borrowed from WorldViewMgr and may be null, so each bench checks it before use.
struct MapWareGame {
  engine::Scene scene;
  WorldView* world = nullptr;
  MapWareGame() {
    testing::ResetProcessForTests();
    engine::Log::set_stderr(false);
    scene.make_current();
    engine::Input::set_screen(450, 800, 1.f);
    engine::Resources::set_root(CURIO_SOURCE_DIR "/content");
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    // Component types are registered before WorldViewMgr::Init, because the templates name their
    // components by type. The tables are likewise loaded before the model logic starts.
    engine::register_scene_components();
    engine::register_ui_components();
    RegisterMapWareComponents();
    RegisterWorldComponents();
    LoadModelTables();
    InitModelLogic();
    WorldViewMgr::Instance().Init();
    world = WorldViewMgr::Instance().worldView();
  }
  ~MapWareGame() {
    // The reset runs while the scene's objects still exist; the scene member itself is destroyed
    // only after this body.
    testing::ResetProcessForTests();
    scene.clear();
  }
};

MapWareGame& Game() {
  // Built on the first call and kept until the program exits, so the costly set-up happens once.
  // State carries over between benches: the warehouse chosen in one and the area unlocked in
  // another stay set for whichever runs next.
  static MapWareGame game;
  return game;
}

void BM_WareHouseLayOut(benchmark::State& state) {
  MapWareGame& g = Game();
  if (g.world == nullptr || g.world->wareHouseView() == nullptr) {
    state.SkipWithError("no shipped warehouse");
    // SkipWithError only marks the run as failed; the return is what keeps the null view from
    // being used.
    return;
  }
  WareHouseInfo& info = WorldMgr::Instance().worldInfo().wareHouseInfo();
  WareHouseView& view = *g.world->wareHouseView();
  info.SetIsFirstSearch(false);  // else the first search always targets kind 101
  info.SetWareHouse(4);          // room 5: five pieces each
  long allocs = 0;
  for (auto _ : state) {
    // The counter is read right before and after the call, so allocations made elsewhere in the
    // loop are left out.
    const long before = g_allocations.load();
    view.Refresh();
    allocs += g_allocations.load() - before;
  }
  // A mean over the timed calls: 12 allocations in 4 iterations report 3.
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_WareHouseLayOut);

void BM_MapRefresh(benchmark::State& state) {
  MapWareGame& g = Game();
  if (g.world == nullptr || g.world->mapView() == nullptr) {
    state.SkipWithError("no shipped map");
    return;
  }
  AreaMgr::Instance().Unlock(0);
  MapView& map = *g.world->mapView();
  // One repaint before the loop keeps first-use allocations out of the count.
  map.Refresh();
  long allocs = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    map.Refresh();
    allocs += g_allocations.load() - before;
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_MapRefresh);

void BM_DoorDragStep(benchmark::State& state) {
  MapWareGame& g = Game();
  if (g.world == nullptr || g.world->wareHouseView() == nullptr) {
    state.SkipWithError("no shipped warehouse");
    return;
  }
  WareHouseView& view = *g.world->wareHouseView();
  long allocs = 0;
  float v = 1.f;
  for (auto _ : state) {
    // Steps down by 0.01 from 1 to about 0.6, then jumps back to 1, a cycle of some 40 calls. The
    // value differs from the previous one on every call, so no step repeats the same scale.
    v = v > 0.6f ? v - 0.01f : 1.f;  // stays above the slide-open point
    const long before = g_allocations.load();
    view.SetDoorScale(v);
    allocs += g_allocations.load() - before;
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_DoorDragStep);

}  // namespace
