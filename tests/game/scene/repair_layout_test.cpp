// Where the Repair mode's panels go: stacked on upright and nearly square screens, side by side
// on short wide ones, with the board drawn larger left of the panel and the cards in rows it
// holds.
#include "game/scene/repair_layout.h"

#include <gtest/gtest.h>

namespace curio {
namespace {

engine::UiScreen Screen(int w, int h) { return engine::UiScreen{w, h, 1.f}; }

TEST(RepairLayout, StacksWhereTheBoardFitsBetweenHintAndTrayAndElsePutsTheTrayBeside) {
  const struct {
    int w, h;
    bool side;
  } cases[] = {
      {450, 800, false},   {390, 844, false}, {768, 1024, false},  // phones and a tablet upright
      {1200, 1000, false},                                         // nearly square: 1111 units tall
      {844, 390, true},    {1280, 720, true}, {1024, 768, true},   // landscape phone, desktop, tablet
      {2560, 1080, true},                                          // ultra-wide
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    const engine::UiScreen s = Screen(c.w, c.h);
    EXPECT_EQ(RepairLayout::SideBySide(s), c.side);
    const engine::Vec2 shift = RepairLayout::SceneShift(s);
    if (!c.side) {
      EXPECT_EQ(shift, engine::Vec2(0.f));
      EXPECT_EQ(RepairLayout::SceneZoom(s), 1.f);
      continue;
    }
    // The board, grown to fill the height, lies whole between the screen's left edge and the
    // panel, and between the money badge and the bottom edge.
    const float zoom = RepairLayout::SceneZoom(s);
    EXPECT_GT(zoom, 1.f);
    const float halfW = RepairLayout::kBoardWidthPerHeight * s.height_units() * zoom * 0.5f;
    const float halfH = RepairLayout::kBoardHeightShare * s.height_units() * zoom * 0.5f;
    const float panelLeft = s.width_units() * 0.5f - RepairLayout::kPanelWidth;
    EXPECT_LE(shift.x + halfW, panelLeft);
    EXPECT_GE(shift.x - halfW, -s.width_units() * 0.5f);
    EXPECT_LE(shift.y + halfH, s.height_units() * 0.5f - RepairLayout::kBoardTop + 1e-3f);
    EXPECT_GE(shift.y - halfH, -s.height_units() * 0.5f);
  }
}

TEST(RepairLayout, StackedCardsShareOneRowAndBesideTheBoardEvenRowsOfThreeAtMost) {
  const engine::UiScreen upright = Screen(450, 800), wide = Screen(844, 390);
  const struct {
    int cards, uprightRow, wideRow, wideRows;
  } cases[] = {{0, 1, 1, 0}, {2, 2, 2, 1}, {3, 3, 3, 1}, {4, 4, 2, 2}, {5, 5, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    EXPECT_EQ(RepairLayout::RowLength(upright, c.cards), c.uprightRow);
    EXPECT_EQ(RepairLayout::Rows(upright, c.cards), c.cards > 0 ? 1 : 0);
    EXPECT_EQ(RepairLayout::RowLength(wide, c.cards), c.wideRow);
    EXPECT_EQ(RepairLayout::Rows(wide, c.cards), c.wideRows);
  }
}

}  // namespace
}  // namespace curio
