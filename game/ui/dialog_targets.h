// What the tutorial dialog must not cover at this moment, in screen units: the world pointer
// and what it points at (a button's own buttons, the warehouse pieces still there), the HUD
// hand and its targets, the HUD's own elements and every button a player can press now, on
// the screen or on a world canvas.
#pragma once

#include <vector>

#include "game/ui/dialog_placement.h"

namespace engine {
class GameObject;
}

namespace curio {

// Fills out (cleared first) with the rects to keep clear, each grown by a small margin; the
// subtree of `self` (the dialog) is left out. Reuses out's storage.
void CollectDialogKeepClear(const engine::GameObject* self, std::vector<DialogKeepClear>& out);

}  // namespace curio
