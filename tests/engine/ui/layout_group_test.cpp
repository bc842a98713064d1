// Columns, rows and grids of children, and content that grows to fit them.
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using test::UiScene;

// The local position is where the pivot sits in the parent, and the rect is measured from that
// pivot, so their sum is the corner in the parent's space. Y points up, so the top is max.y. Scale
// and rotation are not considered.
Vec2 top_left(GameObject& o) {
  const UiRect r = o.get_component<RectTransform>()->rect();
  const Vec3 p = o.transform().local_position();
  return Vec2(p.x + r.min.x, p.y + r.max.y);
}

TEST(LayoutGroup, StacksAColumnAndSkipsHiddenEntries) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& list = ui.box("Content", canvas, Vec2(0), Vec2(400, 600), false);
  LayoutGroup& g = list.add_component<LayoutGroup>();
  g.spacing = Vec2(0, 10);
  // x and z pad the sides and w the top: the content size checked below is 300 + 20 + 20 wide.
  g.padding = Vec4(20, 0, 20, 30);
  g.align = LayoutAlign::Center;
  GameObject& a = ui.box("A", list, Vec2(0), Vec2(300, 100));
  GameObject& b = ui.box("B", list, Vec2(0), Vec2(200, 50));
  GameObject& c = ui.box("C", list, Vec2(0), Vec2(300, 100));
  update_ui_layout(ui.scene);
  // The list's rect is -200..200 x -300..300; entries start 30 below its top.
  EXPECT_EQ(top_left(a), Vec2(-150, 270));
  // 270 less A's height of 100 and the spacing of 10 gives 160. B is 200 wide, so centring puts
  // its left edge at -100.
  EXPECT_EQ(top_left(b), Vec2(-100, 160));
  EXPECT_EQ(top_left(c), Vec2(-150, 100));
  b.set_active(false);
  update_ui_layout(ui.scene);
  // Hidden B gives up its spacing as well as its height, so C moves up to B's old place. The
  // content height is then 30 + 100 + 10 + 100 = 240.
  EXPECT_EQ(top_left(c), Vec2(-150, 160));
  EXPECT_EQ(g.content_size(list.get_component<RectTransform>()->rect()), Vec2(340, 240));
}

// With columns left unset the count comes from the width: five cells take 5 * 140 + 4 * 10 = 740,
// and a sixth would need 890.
TEST(LayoutGroup, FillsAGridRowByRow) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& page = ui.box("page", canvas, Vec2(0), Vec2(750, 510), false);
  LayoutGroup& g = page.add_component<LayoutGroup>();
  g.direction = LayoutDirection::Grid;
  g.cell_size = Vec2(140, 160);
  g.spacing = Vec2(10, 10);
  std::vector<GameObject*> slots;
  for (int i = 0; i < 7; ++i) slots.push_back(&ui.box("slot", page, Vec2(0), Vec2(1, 1)));
  update_ui_layout(ui.scene);
  // 750 units hold five cells of 140 with 10 between.
  EXPECT_EQ(top_left(*slots[0]), Vec2(-375, 255));
  EXPECT_EQ(top_left(*slots[4]), Vec2(-375 + 4 * 150, 255));
  EXPECT_EQ(top_left(*slots[5]), Vec2(-375, 255 - 170));
  // The slots were made 1 x 1, so the grid resizes its children as well as placing them.
  EXPECT_EQ(slots[6]->get_component<RectTransform>()->size(), Vec2(140, 160));
  // A set column count overrides the fitted one, so slot 3 now opens the second row, at 255 - 170
  // = 85.
  g.columns = 3;
  update_ui_layout(ui.scene);
  EXPECT_EQ(top_left(*slots[3]), Vec2(-375, 85));
}

TEST(LayoutGroup, ScrollContentGrowsWithItsEntries) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& view = ui.box("Scroll", canvas, Vec2(0), Vec2(400, 300));
  ScrollView& sv = view.add_component<ScrollView>();
  GameObject& content = ui.box("Content", view, Vec2(0), Vec2(400, 0), false);
  auto* crt = content.get_component<RectTransform>();
  crt->set_anchors(Vec2(0, 1), Vec2(1, 1));
  // With the pivot on the top edge, the content grows downwards as entries are added.
  crt->set_pivot(Vec2(0.5f, 1));
  crt->set_size_delta(Vec2(0, 0));
  LayoutGroup& g = content.add_component<LayoutGroup>();
  g.fit_content = true;
  sv.set_content(crt);
  for (int i = 0; i < 8; ++i) ui.box("Entry", content, Vec2(0), Vec2(400, 100));
  // Has to run before scrolling, since the scroll range comes from the fitted height: 8 * 100 =
  // 800, less the 300 of the view, leaves 500.
  update_ui_layout(ui.scene);
  EXPECT_FLOAT_EQ(crt->size().y, 800.f);
  EXPECT_FLOAT_EQ(crt->size().x, 400.f);
  sv.set_normalized_position(Vec2(0, 0));  // scrolled to the bottom
  EXPECT_NEAR(crt->anchored_position().y, 500.f, 1e-3f);
}

}  // namespace
}  // namespace engine
