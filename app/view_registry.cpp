/*
 * Joins the app to the views by handing callbacks to GameStateMgr and Launch, which then drive the
 * battle, camera, world and main window. Each callback fetches its manager when it runs, not when
 * it is installed. The world is started with its hidden parts left out, and FinishDeferredViews
 * builds them later. The remaining functions look up windows by name for scripts.
 */
#include "app/view_registry.h"

#include "app/launch.h"
#include "engine/scene/game_object.h"
#include "game/frame/frame_components.h"
#include "game/frame/game_state_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/map_components.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/base_window.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/hud_components.h"
#include "game/ui/window_components.h"
#include "game/ui/window_mgr.h"

namespace curio {

std::function<bool(const std::string& file)> TakeScreenshot;

void RegisterViewComponents() {
  RegisterFrameComponents();
  RegisterWindowComponents();
  RegisterHudComponents();
  RegisterMapWareComponents();
  RegisterWorldComponents();
}

void InstallViewSteps() {
  // The battle branch of the application state belongs to the model; windows to the UI.
  GameStateHooks hooks;
  hooks.start_battle = [] { BattleMgr::Instance().StartBattle(); };
  GameStateMgr::Instance().SetHooks(std::move(hooks));
  InstallWindowLayer();

  LaunchViewSteps steps;
  steps.desc_init = [] { DescMgr::Instance().Init(); };
  steps.camera_init = [] { CameraMgr::Instance().Init(); };
  steps.world_view_init = [] { WorldViewMgr::Instance().Init(/*deferHidden=*/true); };
  steps.camera_tick = [](float dt) { CameraMgr::Instance().Tick(dt); };
  steps.camera_clear = [] { CameraMgr::Instance().Clear(); };
  steps.open_main_window = [] { WindowMgr::Instance().OpenWindow("MainWindow"); };
  Launch::SetViewSteps(std::move(steps));
}

void FinishDeferredViews() {
  // Asking HasInstance first makes this a no-op when no world manager exists.
  if (WorldViewMgr::HasInstance()) WorldViewMgr::Instance().FinishBuild();
}

engine::GameObject* FindWindowObject(const std::string& name) {
  BaseWindow* w = WindowMgr::Instance().FindWindow(name);
  // The window still owns the object: don't keep the pointer past the window's life.
  return w ? &w->game_object() : nullptr;
}

std::string OpenWindowNames() {
  std::string names;
  for (const auto& n : WindowMgr::Instance().openList()) {
    // The comma goes before each name but the first: two windows give "A,B", none gives an empty
    // string.
    if (!names.empty()) names += ",";
    names += n;
  }
  return names;
}

}  // namespace curio
