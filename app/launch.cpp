#include "app/launch.h"

#include <clocale>
#include <locale>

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
  // Before the first window shows a text.
  TextMgr::Instance().Init();
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  LoadModelTables();
  InitLogic();
  initialised_ = true;
}

// The start-up order: the object pool; the rules (InitModelLogic: grade, then the template
// features and the tip texts, then sundries ... offline earnings); the camera; the world
// scene (it places the camera for the resumed tutorial step); the loading window shut; the
// HUD open.
void Launch::InitLogic() {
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
  Run(ViewSteps().camera_init);
  Run(ViewSteps().world_view_init);
  Run(ViewSteps().close_loading_window);
  Run(ViewSteps().open_main_window);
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
