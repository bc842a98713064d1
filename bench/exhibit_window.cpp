// The exhibition window of a room with 200 bag copies (40 of each of its five kinds, 14 pages)
// on the shipped templates: opening it (set-up for the room and the first frame, pool warm;
// the first, cold opening is reported apart) and one game frame while a copy is dragged over
// it, with its allocations once warm (expected: 0), beside a room of one page and the frame
// with the window closed.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/bench_hud.h"
#include "engine/core/input.h"
#include "engine/ui/ui_screen.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/ui/show_room_window.h"
#include "game/ui/window_mgr.h"

namespace {

using namespace curio;

// The HUD past the tutorial, with perKind bag copies of each of the first room's kinds.
struct ExhibitGame : bench::BenchHud {
  explicit ExhibitGame(int perKind = 40) {
    BattleMgr::Instance().SetGuideIndex(16);
    for (ItemInfo* kind : ItemMgr::Instance().GetListByRoomIndex(1))
      for (int i = 0; i < perKind; ++i) kind->AddItem();
  }
  void Open() {
    WindowMgr::Instance().OpenWindow<ShowRoomWindow>();
    Send::SendMsg(SendType::SetShowRoom, {Arg(101)});
    Frame();
  }
  void Close() {
    WindowMgr::Instance().CloseWindow<ShowRoomWindow>();
    for (int i = 0; i < 20; ++i) Frame();
  }
};

void BM_OpenExhibitionWith200Copies(benchmark::State& state) {
  ExhibitGame game;
  const auto t0 = std::chrono::steady_clock::now();
  game.Open();
  const double cold =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  game.Close();
  for (auto _ : state) {
    game.Open();
    state.PauseTiming();
    game.Close();
    state.ResumeTiming();
  }
  state.counters["first_open_ms"] = cold;
  state.counters["pages"] = static_cast<double>(ShowRoomWindow::Instance()->pageList().size());
}
BENCHMARK(BM_OpenExhibitionWith200Copies)->Unit(benchmark::kMillisecond);

// state.range(0): bag copies of each of the room's five kinds (40: 200 copies, 14 pages; 3: one page).
void BM_DragFrameOverExhibition(benchmark::State& state) {
  ExhibitGame game(static_cast<int>(state.range(0)));
  game.Open();
  for (int i = 0; i < 30; ++i) game.Frame();
  ShowRoomWindow* w = ShowRoomWindow::Instance();
  const engine::Vec3 at = w->pageList().front().showItemList()[0].GetFirstItem()->transform().position();
  const engine::Vec2 px = engine::UiScreen::current().to_pixels({at.x, at.y});
  engine::Input::inject_down(px.x, px.y);
  game.Frame();
  if (!w->canFollow()) state.SkipWithError("the copy was not picked up");
  auto each = [&](int i) {
    engine::Input::inject_move(px.x + static_cast<float>(i % 60), px.y - static_cast<float>(i % 90));
    game.Frame();
  };
  for (int i = 0; i < 120; ++i) each(i);
  bench::AllocMeter meter;
  int frames = 0;
  for (auto _ : state) meter.Measure([&] { each(frames++); });
  meter.Report(state);
}
BENCHMARK(BM_DragFrameOverExhibition)->Arg(40)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same game frame with the window closed, for comparison.
void BM_FrameWithoutExhibition(benchmark::State& state) {
  ExhibitGame game;
  for (int i = 0; i < 30; ++i) game.Frame();
  for (auto _ : state) game.Frame();
}
BENCHMARK(BM_FrameWithoutExhibition)->Unit(benchmark::kMicrosecond);

}  // namespace
