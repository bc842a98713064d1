// The tutorial dialog's per-frame look-out over the museum with the HUD open: collecting what it
// must keep clear (pointer, hand, HUD badges, every pressable button on every canvas) and
// choosing its place, as it does when something comes under it. Reports the time, the rects
// collected, the candidate places tried, and heap allocations once warm (target: none).
#include "game/ui/dialog_placement.h"

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/bench_world.h"
#include "engine/ui/ui_screen.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/dialog_targets.h"
#include "game/ui/dialog_window.h"
#include "game/ui/main_window.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

struct DialogWorld : bench::BenchWorld {
  DialogWorld() {
    DescMgr::Instance().Init();
    UIRootTwoD::Create();
    WindowMgr::Instance().OpenWindow<MainWindow>();
    WindowMgr::Instance().OpenWindow<DialogWindow>();
    for (int i = 0; i < 120; ++i) Frame();
  }
};

void Run(benchmark::State& state, int w, int h) {
  DialogWorld world;
  engine::Input::set_screen(w, h, 1.f);
  for (int i = 0; i < 10; ++i) world.Frame();
  const engine::GameObject* self = &DialogWindow::Instance()->game_object();
  std::vector<DialogKeepClear> keep;
  keep.reserve(64);
  DialogPlacement placement;
  const engine::Vec2 box{700.f, 230.f};
  CollectDialogKeepClear(self, keep);
  placement.Choose(engine::UiScreen::current().rect(), box, keep);
  bench::AllocMeter meter;
  for (auto _ : state) {
    meter.Measure([&] {
      CollectDialogKeepClear(self, keep);
      benchmark::DoNotOptimize(placement.Choose(engine::UiScreen::current().rect(), box, keep));
    });
  }
  meter.Report(state);
  state.counters["rects"] = static_cast<double>(keep.size());
  state.counters["candidates"] =
      static_cast<double>(placement.Candidates(engine::UiScreen::current().rect(), box).size());
}

void BM_DialogLookOutPortrait(benchmark::State& state) { Run(state, 450, 800); }
BENCHMARK(BM_DialogLookOutPortrait)->Unit(benchmark::kMicrosecond);

void BM_DialogLookOutDesktop(benchmark::State& state) { Run(state, 1280, 720); }
BENCHMARK(BM_DialogLookOutDesktop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curio
