// One headless museum frame with the HUD, the flying reward hovering over it and the line window
// open (its gauges follow the countdown every frame): UI events, camera, world model, boosts,
// scene components and windows, tweens, routines. Reports the heap allocations of a warm frame
// (target: none) and how many frames the reward was shown again after it left.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/bench_world.h"
#include "game/frame/send.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/fly_reward_proxy.h"
#include "game/ui/line_window.h"
#include "game/ui/main_window.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// The HUD with the flying reward over the museum, and the line window open.
struct RewardWorld : bench::BenchWorld {
  RewardWorld() {
    DescMgr::Instance().Init();
    UIRootTwoD::Create();
    WindowMgr::Instance().OpenWindow<MainWindow>();
    reward = dynamic_cast<FlyRewardProxy*>(MainWindow::Instance()->flyRewardProxy());
    // A copy on display: the museum earns, visitors come and the countdown runs.
    ItemMgr::Instance().GetInfoByIndex(101)->SetItemShowingLevel(1);
    WindowMgr::Instance().OpenWindow<LineWindow>();
    Send::SendMsg(SendType::ShowFlyReward);
  }
  FlyRewardProxy* reward = nullptr;
};

void BM_MuseumFrameFlyRewardAndLineWindow(benchmark::State& state) {
  RewardWorld w;
  // Warm: the visitor pool loads and instantiates each of its 38 models at its first spawn
  // (one visitor every 9.9 s, of a random model), so make them first; then pools, copy
  // buffers and path tweens. Two idle instances of each model: visitors of one model may walk
  // at the same time.
  bench::WarmVisitorModels(2, nullptr);
  for (int i = 0; i < 6000; ++i) {
    if (!w.reward->visible()) Send::SendMsg(SendType::ShowFlyReward);
    w.Frame();
  }
  bench::AllocMeter meter;
  long reshown = 0;
  for (auto _ : state) {
    if (!w.reward->visible()) {
      // It left after its 30 s: bring it back outside the measured time.
      state.PauseTiming();
      Send::SendMsg(SendType::ShowFlyReward);
      ++reshown;
      state.ResumeTiming();
    }
    meter.Measure([&] { w.Frame(); });
  }
  meter.Report(state);
  state.counters["reshown"] = static_cast<double>(reshown);
  state.counters["line_window_open"] = WindowMgr::Instance().IsOpen("LineWindow") ? 1 : 0;
}
BENCHMARK(BM_MuseumFrameFlyRewardAndLineWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curio
