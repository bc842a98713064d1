// Start-up entry of the HUD layer for the app.
#pragma once

namespace curio {

// Template component types of the HUD and search windows: "MainWindow", "SearchWindow",
// "FxCoinProxy". Call once before those windows are created (safe to call twice).
void RegisterHudComponents();

}  // namespace curio
