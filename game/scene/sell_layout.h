// Where the Sell mode's panels and scene go. A phone held upright stacks them: the board of
// listings at the top, the list of junk at the bottom, the counter's price board between.
// A screen too short for that stack (a landscape phone, a desktop window) puts both panels in a
// column at the left; the sell view's framing (view_framing.h) draws the shop beside it, so the
// price board and its buttons are never under a panel.
#pragma once

#include <algorithm>

#include "engine/ui/ui_screen.h"
#include "game/scene/side_panels.h"

namespace curio {

struct SellLayout {
  // The column's width at full size (the wider panel and its margins), and its share of the
  // screen at most.
  static constexpr float kColumnWidth = 788.f;
  static constexpr float kColumnShare = 0.55f;

  static bool SideBySide(const engine::UiScreen& s) { return PanelsBeside(s); }
  // The column's scale (<= 1; 1 when stacked).
  static float ColumnScale(const engine::UiScreen& s) {
    if (!SideBySide(s)) return 1.f;
    return std::min(1.f, s.width_units() * kColumnShare / kColumnWidth);
  }
};

}  // namespace curio
