// Where the Repair mode's panels and board go. A phone held upright stacks them: the hint at
// the top, the board in the middle, the tray of piece cards along the bottom. A screen too
// short for that stack (a landscape phone, a desktop window) puts the hint (or the "Repaired!"
// banner), the close button and the piece cards in a column at the right and draws the board beside
// it, so no panel covers the board or a piece's place.
#pragma once

#include <algorithm>

#include "engine/ui/ui_screen.h"
#include "game/scene/side_panels.h"

namespace curio {

struct RepairLayout {
  // The portrait stack: the HUD and the hint (225), the largest silhouette (0.33 of the view's
  // 0.8-unit height, about 0.41 of the screen) and the tray (240), in kPanelStackHeight.
  //
  // The column: the hint's 520 units with the close button beside it; the tray under them
  // holds three cards (170 each) across. Its panel reaches from the screen's right edge to a
  // margin left of the column, over the whole height.
  static constexpr float kColumnWidth = 640.f;
  static constexpr float kMargin = 16.f;
  static constexpr float kPanelWidth = kColumnWidth + 2.f * kMargin;
  static constexpr float kBelowBadges = 120.f;  // the column starts under the HUD's trophy badge
  static constexpr float kBottom = 24.f;
  static constexpr int kColumnCards = 3;  // cards in a row of the column
  // The board is half as wide as the screen is tall (the mat's 0.4 units of the view's 0.8) at
  // the camera point's own size. A screen too short for the stack but wider than tall is at
  // least kUiReferenceHeight units wide (UiScreen), so the board fits beside the panel, which
  // needs no scale.
  static constexpr float kBoardWidthPerHeight = 0.5f;
  static_assert(engine::kUiReferenceHeight - kPanelWidth >= kBoardWidthPerHeight * kPanelStackHeight);

  static bool SideBySide(const engine::UiScreen& s) { return PanelsBeside(s); }
  // The column's centre, in units left of the screen's right edge.
  static constexpr float kColumnCentre = kMargin + kColumnWidth * 0.5f;
  // Beside the panel the board grows to fill the height between the HUD's money badge and the
  // bottom edge (as far as the width left of the panel allows): the board's mat is 0.675 of
  // the screen's height at the camera point's own size.
  static constexpr float kBoardHeightShare = 0.675f;
  static constexpr float kBoardTop = 126.f;
  static constexpr float kBoardBottom = 16.f;
  static float SceneZoom(const engine::UiScreen& s) {
    if (!SideBySide(s)) return 1.f;
    const float h = s.height_units();
    const float tall = (h - kBoardTop - kBoardBottom) / (kBoardHeightShare * h);
    const float wide = (s.width_units() - kPanelWidth - 2.f * kMargin) / (kBoardWidthPerHeight * h);
    return std::min(tall, wide);
  }
  // Where the board is drawn, in UI units from the screen's centre (0 stacked): the middle of
  // what the panel leaves at the left, between the badge and the bottom edge.
  static engine::Vec2 SceneShift(const engine::UiScreen& s) {
    if (!SideBySide(s)) return engine::Vec2(0.f);
    return engine::Vec2(-kPanelWidth * 0.5f, (kBoardBottom - kBoardTop) * 0.5f);
  }
  // Cards in one row: all of them when stacked (they close up to fit the row), else the fewest
  // rows the column holds, evenly filled (four cards in two rows of two).
  static int RowLength(const engine::UiScreen& s, int cards) {
    const int n = std::max(cards, 1);
    if (!SideBySide(s)) return n;
    const int rows = (n + kColumnCards - 1) / kColumnCards;
    return (n + rows - 1) / rows;
  }
  static int Rows(const engine::UiScreen& s, int cards) {
    const int row = RowLength(s, cards);
    return (std::max(cards, 0) + row - 1) / row;
  }
};

}  // namespace curio
