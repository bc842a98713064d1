// One headless frame of the whole world scene as the game runs it (UI events, camera, world
// model, boosts, scene components, tweens, routines), in the museum and in a warehouse being
// searched. Reports the heap allocations of a warm frame (target: none).
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/bench_world.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"

namespace curio {
namespace {

using bench::BenchWorld;

void Measure(benchmark::State& state, BenchWorld& w) {
  for (int i = 0; i < 600; ++i) w.Frame();  // warm: pools, copy buffers, effects
  bench::AllocMeter meter;
  for (auto _ : state) meter.Measure([&] { w.Frame(); });
  meter.Report(state);
  state.counters["objects"] = static_cast<double>(w.scene->object_count());
}

void BM_WorldFrameMuseum(benchmark::State& state) {
  BenchWorld w;
  Measure(state, w);
}
BENCHMARK(BM_WorldFrameMuseum)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameWareHouse(benchmark::State& state) {
  BenchWorld w;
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
