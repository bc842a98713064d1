// The living museum: one headless frame of the whole world with 100 visitors walking their
// paths, touring rooms, pausing at exhibits and leaving (navigation, animation, tweens,
// routines), and one path search of a visitor across the museum. Reports the heap allocations
// of a warm frame (target: none).
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/bench_world.h"
#include "engine/scene/nav_area.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/scene/show_room_proxy.h"
#include "game/scene/show_room_view.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"

namespace curio {
namespace {

using bench::BenchWorld;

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
void CrowdFrame(BenchWorld& w, ShowRoomView& museum) {
  if (Walking(museum) < kVisitors) museum.CreatePeople();
  w.Frame();
}

void BM_MuseumFrame100Visitors(benchmark::State& state) {
  BenchWorld w;
  OpenMuseum();
  ShowRoomView& museum = *WorldViewMgr::Instance().worldView()->showRoomView();
  // Warm: a few idle instances of every model (a crowd of 100 holds about 2.6 of each, now and
  // then ten), then the crowd builds up one a frame and three minutes of arrivals and
  // departures give every list its capacity.
  bench::WarmVisitorModels(12, museum.peopleRoot());
  for (int i = 0; i < 60 * 180; ++i) CrowdFrame(w, museum);
  bench::AllocMeter meter;
  for (auto _ : state) meter.Measure([&] { CrowdFrame(w, museum); });
  meter.Report(state);
  state.counters["visitors"] = static_cast<double>(Walking(museum));
}
BENCHMARK(BM_MuseumFrame100Visitors)->Unit(benchmark::kMicrosecond);

// The searches a visitor makes: street to desk, desk to each room's door, room to room, out.
// Arg 1: as the game runs them, down the destinations' distance fields; arg 0: by A* (as a
// walk to any other point would be).
void BM_VisitorPathSearch(benchmark::State& state) {
  BenchWorld w;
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
  long expanded = 0, searches = 0;
  bench::AllocMeter meter;
  for (auto _ : state) {
    const auto& trip = trips[i++ % trips.size()];
    meter.Measure([&] { benchmark::DoNotOptimize(area.find_path(trip.first, trip.second, path)); });
    expanded += area.map().last_expanded();
    ++searches;
  }
  state.counters["cells_expanded"] = static_cast<double>(expanded) / static_cast<double>(searches);
  meter.Report(state, "allocs_per_search");
  state.counters["grid_cells"] = static_cast<double>(area.map().width() * area.map().height());
}
BENCHMARK(BM_VisitorPathSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Start-up cost of the walkable map: the grid from the world's obstacles and the distance
// fields of the nine destinations.
void BM_MuseumWalkableMap(benchmark::State& state) {
  BenchWorld w;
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
