// Registration of the window layer's component types and its hooks into the state switch.
#include "game/ui/window_components.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"
#include "game/frame/game_state_mgr.h"
#include "game/ui/dialog_window.h"
#include "game/ui/framework_windows.h"
#include "game/ui/setting_window.h"
#include "game/ui/shop_window.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/welcome_back_window.h"
#include "game/ui/window_info.h"
#include "game/ui/window_mgr.h"

namespace curio {

// Has to run before InstallWindowLayer, which instantiates the UIRoot template: components in a
// template are made from these registered names. Each string must therefore match the one used in
// the content. Windows register under their kWindowName, the other types under kTypeName.
void RegisterWindowComponents() {
  engine::register_ui_components();
  engine::ComponentRegistry::add<WindowInfo>(WindowInfo::kTypeName);
  engine::ComponentRegistry::add<UIRootTwoD>(UIRootTwoD::kTypeName);
  engine::ComponentRegistry::add<DialogWindow>(DialogWindow::kWindowName);
  engine::ComponentRegistry::add<ShopWindow>(ShopWindow::kWindowName);
  engine::ComponentRegistry::add<LoadingWindow>(LoadingWindow::kWindowName);
  engine::ComponentRegistry::add<BattleWindow>(BattleWindow::kWindowName);
  engine::ComponentRegistry::add<SettingWindow>(SettingWindow::kWindowName);
  engine::ComponentRegistry::add<SettingButton>(SettingButton::kTypeName);
  engine::ComponentRegistry::add<WelcomeBackWindow>(WelcomeBackWindow::kWindowName);
  engine::ComponentRegistry::add<WelcomeBackTrigger>(WelcomeBackTrigger::kTypeName);
  engine::ComponentRegistry::add<GameOverWindow>(GameOverWindow::kWindowName);
}

void InstallWindowLayer() {
  // The root comes before the hooks, so the first state window to open already has layers to go
  // into.
  UIRootTwoD::Create();
  // Starts from the hooks already set and replaces two, so whatever else the struct holds survives
  // SetHooks.
  GameStateHooks hooks = GameStateMgr::Instance().Hooks();
  hooks.close_group_window = [](int group) { WindowMgr::Instance().CloseGroupWindow(group); };
  // Captures nothing and asks for WindowMgr on each call, so the stored hook holds no pointer that
  // could go stale.
  hooks.open_state_window = [](GameState state) {
    WindowMgr& mgr = WindowMgr::Instance();
    switch (state) {
      case GameState::Loading:
        mgr.OpenWindow<LoadingWindow>();
        break;
      case GameState::Main:
        // Opened by name, so the compiler can't check it: the string has to follow any renaming of
        // that window.
        mgr.OpenWindow("MainWindow");  // the HUD's class lives beside this layer
        break;
      case GameState::Battle:
        mgr.OpenWindow<BattleWindow>();
        break;
      case GameState::GameOver:
        mgr.OpenWindow<GameOverWindow>();
        break;
      // This state opens no window. It is listed instead of using a default, so a compiler can
      // point out a new GameState without a case.
      case GameState::None:
        break;
    }
  };
  GameStateMgr::Instance().SetHooks(std::move(hooks));
}

}  // namespace curio
