// The living museum: one headless frame of the whole world with 100 visitors walking their
// paths, touring rooms, pausing at exhibits and leaving (navigation, animation, tweens,
// routines), and one path search of a visitor across the museum. Reports the heap allocations
// of a warm frame (target: none).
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
#include "engine/scene/nav_area.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_screen.h"
#include "game/data/ref_data_mgr.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/frame/singleton.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/model/model_hooks.h"
#include "game/model/model_startup.h"
#include "game/model/world_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/map_components.h"
#include "game/scene/show_room_proxy.h"
#include "game/scene/show_room_view.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/window_components.h"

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
  }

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

constexpr std::size_t kVisitors = 100;

// Every room bought and every kind on show, so visitors pause at every stop.
void OpenMuseum() {
  for (const auto& area : AreaMgr::Instance().areaInfoList()) area->SetAreaUnlock(true);
  for (const auto& kind : ItemMgr::Instance().infoList()) {
    kind->AddItem();
    kind->SetShow(1);
    AreaMgr::Instance().SetShow(kind.get());
  }
  ShowRoomView& museum = *WorldViewMgr::Instance().worldView()->showRoomView();
  for (const auto& proxy : museum.showList()) proxy->Refresh(nullptr, false);
}

std::size_t Walking(const ShowRoomView& museum) {
  std::size_t n = 0;
  for (engine::Transform* t : museum.peopleRoot()->children()) n += t->game_object().active_self() ? 1 : 0;
  return n;
}

// A frame of the game, topping the crowd up to kVisitors as visitors leave.
void CrowdFrame(World& w, ShowRoomView& museum) {
  if (Walking(museum) < kVisitors) museum.CreatePeople();
  w.Frame();
}

void BM_MuseumFrame100Visitors(benchmark::State& state) {
  World w;
  OpenMuseum();
  ShowRoomView& museum = *WorldViewMgr::Instance().worldView()->showRoomView();
  // Warm: a few idle instances of every model (a crowd of 100 holds about 2.6 of each, now and
  // then ten), then the crowd builds up one a frame and three minutes of arrivals and
  // departures give every list its capacity.
  for (int m = 1; m <= ShowRoomView::VISITOR_MODELS; ++m) {
    const std::string name = std::to_string(m);
    engine::GameObject* made[12];
    for (auto*& o : made)
      o = ObjectPool::Instance().Get(ShowRoomView::VISITOR_PATH, name, museum.peopleRoot(), false);
    for (auto* o : made) ObjectPool::Instance().Recycle(o, true);
  }
  for (int i = 0; i < 60 * 180; ++i) CrowdFrame(w, museum);
  long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    CrowdFrame(w, museum);
    allocs += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["visitors"] = static_cast<double>(Walking(museum));
}
BENCHMARK(BM_MuseumFrame100Visitors)->Unit(benchmark::kMicrosecond);

// The searches a visitor makes: street to desk, desk to each room's door, room to room, out.
// Arg 1: as the game runs them, down the destinations' distance fields; arg 0: by A* (as a
// walk to any other point would be).
void BM_VisitorPathSearch(benchmark::State& state) {
  World w;
  ShowRoomView& museum = *WorldViewMgr::Instance().worldView()->showRoomView();
  engine::NavArea& area = *museum.navArea();
  if (state.range(0) == 0) area.map().clear_fields();
  auto at = [](const char* path) { return engine::Scene::current()->find(path)->transform().position(); };
  std::vector<std::pair<engine::Vec3, engine::Vec3>> trips;
  const engine::Vec3 street[2] = {at("World/ShowRoom/CreatePoints/Point1"),
                                  at("World/ShowRoom/CreatePoints/Point2")};
  const engine::Vec3 desk = at("World/ShowRoom/MuseumPoints/Point1");
  trips.push_back({street[0], desk});
  trips.push_back({street[1], desk});
  for (int room = 0; room < AreaMgr::ROOM_COUNT; ++room) {
    const engine::Vec3 door = museum.GetProxy(room)->GetRoad()->child(0)->position();
    trips.push_back({desk, door});
    trips.push_back({door, street[room % 2]});
    trips.push_back(
        {door, museum.GetProxy((room + 2) % AreaMgr::ROOM_COUNT)->GetRoad()->child(0)->position()});
  }
  std::vector<engine::Vec3> path;
  path.reserve(64);
  std::size_t i = 0;
  long expanded = 0, searches = 0, allocs = 0;
  for (auto _ : state) {
    const auto& [from, to] = trips[i++ % trips.size()];
    const long before = g_allocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(area.find_path(from, to, path));
    allocs += g_allocations.load(std::memory_order_relaxed) - before;
    expanded += area.map().last_expanded();
    ++searches;
  }
  state.counters["cells_expanded"] = static_cast<double>(expanded) / static_cast<double>(searches);
  state.counters["allocs_per_search"] = static_cast<double>(allocs) / static_cast<double>(searches);
  state.counters["grid_cells"] = static_cast<double>(area.map().width() * area.map().height());
}
BENCHMARK(BM_VisitorPathSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Start-up cost of the walkable map: the grid from the world's obstacles and the distance
// fields of the nine destinations.
void BM_MuseumWalkableMap(benchmark::State& state) {
  World w;
  ShowRoomView& museum = *WorldViewMgr::Instance().worldView()->showRoomView();
  engine::NavArea& area = *museum.navArea();
  const engine::Transform& root = engine::Scene::current()->find("World")->transform();
  std::vector<engine::Vec3> destinations;
  for (const char* path : {"World/ShowRoom/MuseumPoints", "World/ShowRoom/CreatePoints"})
    for (const engine::Transform* p : engine::Scene::current()->find(path)->transform().children())
      destinations.push_back(p->position());
  for (const auto& proxy : museum.showList()) destinations.push_back(proxy->GetRoad()->child(0)->position());
  for (auto _ : state) {
    area.build(root);
    for (const engine::Vec3& d : destinations) area.add_destination(d);
  }
  state.counters["fields"] = static_cast<double>(area.map().field_count());
}
BENCHMARK(BM_MuseumWalkableMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curio
