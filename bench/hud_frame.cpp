// Main HUD frames on the shipped templates: idle, during a door drag (a SetDoorScale every
// frame), while the boost counts down, and a burst of 50 flying coins from the pool. Reports
// allocations per frame once warm (expected: 0 for the first three) and coins alive.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/bench_hud.h"
#include "engine/core/input.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/world_mgr.h"

namespace {

using namespace curio;
using HudGame = bench::BenchHud;

template <class Setup, class Each>
void RunFrames(benchmark::State& state, Setup setup, Each each) {
  HudGame game;
  setup(game);
  for (int i = 0; i < 120; ++i) {
    each(game, i);
    game.Frame();
  }
  bench::AllocMeter meter;
  int frames = 0;
  for (auto _ : state)
    meter.Measure([&] {
      each(game, frames++);
      game.Frame();
    });
  meter.Report(state);
}

void BM_HudIdleFrame(benchmark::State& state) {
  RunFrames(
      state, [](HudGame&) {}, [](HudGame&, int) {});
}
BENCHMARK(BM_HudIdleFrame);

void BM_HudDoorDragFrame(benchmark::State& state) {
  RunFrames(
      state,
      [](HudGame&) {
        Send::SendMsg(SendType::SetWareHouse, {Arg(0)});
        WorldMgr::Instance().CanOpenDoor();
        engine::Input::inject_down(200.f, 600.f);
      },
      // Up and down by a few pixels: the door never reaches half height.
      [](HudGame&, int i) { engine::Input::inject_move(200.f, 600.f - static_cast<float>(i % 40)); });
}
BENCHMARK(BM_HudDoorDragFrame);

void BM_HudBoostCountDownFrame(benchmark::State& state) {
  RunFrames(
      state, [](HudGame&) { Send::SendMsg(SendType::OpenBoost); }, [](HudGame&, int) {});
}
BENCHMARK(BM_HudBoostCountDownFrame);

// 50 coins every 80 frames (their flight takes 75): after the first burst they come from the
// pool. Burst frames and flight frames are counted apart.
void BM_HudFlyingCoinsFrame(benchmark::State& state) {
  HudGame game;
  auto each = [&](int i) {
    if (i % 80 == 0) Send::SendMsg(SendType::ShowFlyCoin, {Arg(engine::Vec3(0.f)), Arg(50)});
    game.Frame();
  };
  for (int i = 0; i < 240; ++i) each(i);
  long burstAllocs = 0, flightAllocs = 0, bursts = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    const bool burst = frames % 80 == 0;
    each(static_cast<int>(frames));
    (burst ? burstAllocs : flightAllocs) += g_allocations.load() - before;
    bursts += burst ? 1 : 0;
    ++frames;
  }
  state.counters["allocs_per_burst_frame"] =
      bursts ? static_cast<double>(burstAllocs) / static_cast<double>(bursts) : 0.0;
  state.counters["allocs_per_flight_frame"] =
      static_cast<double>(flightAllocs) / static_cast<double>(frames - bursts > 0 ? frames - bursts : 1);
  state.counters["idle_coins"] = static_cast<double>(ObjectPool::Instance().IdleCount("imgGold(Clone)"));
}
BENCHMARK(BM_HudFlyingCoinsFrame);

}  // namespace
