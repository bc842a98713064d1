#include "app/launch.h"

#include <chrono>
#include <clocale>
#include <locale>
#include <string>

#include <fmt/format.h>

#include "app/template_features.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/data/text_mgr.h"
#include "game/economy/offline_mgr.h"
#include "game/frame/co_delegator.h"
#include "game/frame/game_state_mgr.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/model_startup.h"

namespace curio {
namespace {

LaunchViewSteps& ViewSteps() {
  static LaunchViewSteps steps;
  return steps;
}

void Run(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

// The start-up's phases and how long each took, logged once as one line: where a slow start
// goes, on every platform.
class PhaseTimer {
 public:
  void Mark(const char* phase) {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    line_ += fmt::format("{}{} {:.1f}", line_.empty() ? "" : ", ", phase, ms);
    total_ += ms;
    last_ = now;
  }
  void Log() const { engine::Log::info(fmt::format("Launch: start-up in {:.1f} ms ({})", total_, line_)); }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  std::string line_;
  double total_ = 0;
};

void Launch::SetViewSteps(LaunchViewSteps steps) { ViewSteps() = std::move(steps); }

void Launch::awake() {
  SingletonMonoBehavior<Launch>::awake();
  if (game_object().is_destroyed()) return;
  engine::Log::info("Launch: start-up");
  engine::Log::info(" CurioFrame Version:0.1.5");
  // Every number is parsed and printed the en-US way ("." decimals, "," groups); the game
  // formats numbers itself, so the C and C++ locales stay the neutral "C" ones.
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  game_object().get_or_add_component<CoDelegator>();
  game_object().get_or_add_component<SoundMgr>();
  DisplaySettings().never_sleep = true;
  DisplaySettings().vsync_count = 0;
  // The launch object lives for the whole run; there is only one scene.
}

void Launch::start() { InitClient(); }

void Launch::InitClient() {
  PhaseTimer timer;
  // Before the first window shows a text.
  TextMgr::Instance().Init();
  // The whole start-up runs before the first frame is drawn, so a loading window would be built
  // and shut unseen (the browser's page shows its own indicator meanwhile): the state is
  // entered without one.
  GameStateMgr& states = GameStateMgr::Instance();
  states.preState = states.curState;
  states.curState = GameState::Loading;
  timer.Mark("texts");
  LoadModelTables();
  timer.Mark("tables");
  InitLogic(timer);
  timer.Log();
  initialised_ = true;
}

// The start-up order: the object pool; the rules (InitModelLogic: grade, then the template
// features and the tip texts, then sundries ... offline earnings); the camera; the world
// scene (it places the camera for the resumed tutorial step); the HUD open.
void Launch::InitLogic(PhaseTimer& timer) {
  ObjectPool::Instance().Init();
  InitModelLogic([] {
    ScoreMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    RateMgr::Instance().Init();
    Run(ViewSteps().desc_init);
  });
  timer.Mark("rules");
  Run(ViewSteps().camera_init);
  timer.Mark("camera");
  Run(ViewSteps().world_view_init);
  timer.Mark("world");
  Run(ViewSteps().open_main_window);
  timer.Mark("windows");
}

void Launch::update(float dt) {
  if (!initialised_) return;
  if (ViewSteps().camera_tick) ViewSteps().camera_tick(dt);
  TickModel(dt);
}

void Launch::OnApplicationQuit() {
  if (!initialised_) return;
  OfflineMgr::Instance().OnPause(true);
  SaveData();
}

void Launch::OnApplicationResume() {
  if (!initialised_) return;
  OfflineMgr::Instance().Resume();
}

void Launch::SaveData() { Send::SendMsg(SendType::SaveGame); }

void Launch::ClearMsg() { Run(ViewSteps().camera_clear); }

}  // namespace curio
