// Start-up entry points of the window layer for the app.
#pragma once

namespace curio {

// Template component types of the window layer: "WindowInfo", "UIRootTwoD", "DialogWindow",
// "ShopWindow", "BattleWindow", "SettingWindow", "LoadingWindow", "GameOverWindow".
// Call once before any window is created (safe to call twice).
void RegisterWindowComponents();

// Builds the UI root (UIRootTwoD::Create) and installs GameStateMgr's window hooks (close group
// g, open a state's window), keeping any battle hook already installed. Call before the first
// GameStateMgr::SwitchState.
void InstallWindowLayer();

}  // namespace curio
