// The exhibition window of a room with 200 bag copies (40 of each of its five kinds, 14 pages)
// on the shipped templates: opening it (set-up for the room and the first frame, pool warm;
// the first, cold opening is reported apart) and one game frame while a copy is dragged over
// it, with its allocations once warm (expected: 0), beside a room of one page and the frame
// with the window closed.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/input.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/res/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_screen.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/model/model_startup.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/hud_components.h"
#include "game/ui/main_window.h"
#include "game/ui/show_room_window.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_components.h"
#include "game/ui/window_mgr.h"
#include "tests/common/game_frame.h"
#include "tests/common/process_reset.h"

namespace {

using namespace curio;

constexpr float kDt = 1.f / 60.f;

struct ExhibitGame {
  engine::Scene scene;
  explicit ExhibitGame(int perKind = 40) {
    testing::ResetProcessForTests();
    scene.make_current();
    engine::Input::set_screen(450, 800, 1.f);
    engine::Resources::set_root(CURIO_SOURCE_DIR "/content");
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    engine::register_scene_components();
    RegisterWindowComponents();
    RegisterHudComponents();
    LoadModelTables();
    InitModelLogic();
    ObjectPool::Instance().Init();
    DescMgr::Instance().Init();
    UIRootTwoD::Create();
    WindowMgr::Instance().OpenWindow<MainWindow>();
    BattleMgr::Instance().SetGuideIndex(16);
    for (ItemInfo* kind : ItemMgr::Instance().GetListByRoomIndex(1))
      for (int i = 0; i < perKind; ++i) kind->AddItem();
  }
  void Frame() { testing::RunGameFrame(&scene, kDt); }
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
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    each(static_cast<int>(frames));
    allocs += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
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
