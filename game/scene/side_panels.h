// When a mode's panels go beside its scene instead of stacked above and below it: on a screen
// wider than tall that is shorter than the portrait stack of panels and scene (a landscape
// phone, a desktop window). The Sell and Repair layouts share it, so both modes switch at the
// same shape.
#pragma once

#include "engine/ui/ui_screen.h"

namespace curio {

// Units the portrait stacks need from top to bottom: the HUD, a panel or hint, the scene's
// counter or board, and the tray or list, with room for a finger between them.
inline constexpr float kPanelStackHeight = 1100.f;

inline bool PanelsBeside(const engine::UiScreen& s) {
  return s.height_units() < kPanelStackHeight && s.width_units() > s.height_units();
}

}  // namespace curio
