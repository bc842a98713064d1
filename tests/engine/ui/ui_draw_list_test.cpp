// The per-frame UI quad list: order, colours, group alpha, fills, clips and world batches.
#include "engine/ui/ui_draw_list.h"

#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using test::UiScene;

// Flattens a small UI scene into a list of quads and checks their number, order, corners, colours
// and textures. Each test builds its tree with UiScene, calls build(), then often changes a
// component and builds again. Every call starts from an empty list and uses the current UiScreen,
// so results depend on the scene's state at that moment. Quads are stored back to front, and
// batches say which space and camera a run of them belongs to. On the default screen one canvas
// unit is one pixel, so most expected numbers can be read straight from the box sizes.
UiDrawList build(UiScene& ui) {
  UiDrawList list;
  build_ui_draw_list(ui.scene, UiScreen::current(), list);
  return list;
}

TEST(UiDrawList, GroupAlphaCascadesDownTheTree) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& win = ui.box("Win", canvas, Vec2(0), Vec2(400, 400));
  GameObject& panel = ui.box("Panel", win, Vec2(0), Vec2(300, 300));
  GameObject& icon = ui.box("Icon", panel, Vec2(0), Vec2(100, 100));
  icon.get_component<Image>()->set_color(Color{1, 1, 1, 0.5f});
  win.add_component<CanvasGroup>().set_alpha(0.5f);
  panel.add_component<CanvasGroup>().set_alpha(0.4f);

  UiDrawList list = build(ui);
  ASSERT_EQ(list.quads.size(), 3u);  // parents first, children after: drawn back to front
  // A group also fades the picture on its own object: 0.5 for Win, 0.5 * 0.4 = 0.2 for Panel, and
  // 0.2 times the icon's own 0.5 = 0.1.
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.2f);
  EXPECT_FLOAT_EQ(list.quads[2].color.a, 0.1f);

  // A group at zero hides its whole subtree; a disabled group counts for nothing.
  panel.get_component<CanvasGroup>()->set_alpha(0.f);
  EXPECT_EQ(build(ui).quads.size(), 1u);
  panel.get_component<CanvasGroup>()->set_enabled(false);
  list = build(ui);
  ASSERT_EQ(list.quads.size(), 3u);
  // Without the panel's group only Win's 0.5 and the icon's own 0.5 are left.
  EXPECT_FLOAT_EQ(list.quads[2].color.a, 0.25f);
  // The group state leaves out the picture's own colour, so it is 0.5 here and not 0.25.
  EXPECT_FLOAT_EQ(group_state(icon).alpha, 0.5f);
}

TEST(UiDrawList, QuadsAreInPointerPixels) {
  // The canvas is 750 units wide, so 450 pixels give 0.6 pixels per unit. With a scale other than
  // 1, a missing conversion would show up.
  UiScene ui(450, 800);
  GameObject& canvas = ui.canvas("Canvas");
  ui.box("Box", canvas, Vec2(0), Vec2(750, 100));  // full width, centred
  UiDrawList list = build(ui);
  ASSERT_EQ(list.quads.size(), 1u);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].space, UiSpace::Screen);
  const UiQuad& q = list.quads[0];
  EXPECT_NEAR(q.pos[0].x, 0.f, 1e-3f);    // top-left
  EXPECT_NEAR(q.pos[0].y, 370.f, 1e-3f);  // 400 - 50 units * 0.6 px
  EXPECT_NEAR(q.pos[2].x, 450.f, 1e-3f);  // bottom-right
  EXPECT_NEAR(q.pos[2].y, 430.f, 1e-3f);
  EXPECT_EQ(q.texture, kWhiteTexture);
}

TEST(UiDrawList, FilledImagesCoverTheirFraction) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& bar = ui.box("imgFill", canvas, Vec2(0), Vec2(200, 20));
  Image& img = *bar.get_component<Image>();
  img.set_type(ImageType::Filled);
  img.set_fill_method(FillMethod::Horizontal);
  img.set_fill_amount(0.25f);
  UiDrawList list = build(ui);
  ASSERT_EQ(list.quads.size(), 1u);
  // Corners run clockwise from the top left, so pos[1] - pos[0] is the width: 200 * 0.25 = 50.
  EXPECT_NEAR(list.quads[0].pos[1].x - list.quads[0].pos[0].x, 50.f, 1e-3f);
  img.set_fill_origin(1);  // from the right
  list = build(ui);
  // The right edge stays at 375 + 100 = 475 while the left edge moves with the amount.
  EXPECT_NEAR(list.quads[0].pos[1].x, 475.f, 1e-3f);
  img.set_fill_amount(0.f);
  EXPECT_TRUE(build(ui).quads.empty());

  // Radial: one quad per quadrant begun.
  img.set_fill_method(FillMethod::Radial360);
  // The count is four times the amount, rounded up: 0.25 fills exactly one quadrant, 0.3 begins a
  // second, and 0.8 gives 3.2 and so four.
  for (auto [amount, quads] : {std::pair{0.1f, 1u}, {0.25f, 1u}, {0.3f, 2u}, {0.8f, 4u}, {1.f, 4u}}) {
    img.set_fill_amount(amount);
    EXPECT_EQ(build(ui).quads.size(), quads) << amount;
  }
}

TEST(UiDrawList, RoundedAndSlicedImagesUseNineQuads) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& o = ui.box("Panel", canvas, Vec2(0), Vec2(300, 200));
  o.get_component<Image>()->set_corner_radius(20.f);
  UiDrawList list = build(ui);
  // A three by three grid whose corner cells are as wide as the radius; the first quad is the top
  // left corner.
  ASSERT_EQ(list.quads.size(), 9u);
  EXPECT_NEAR(list.quads[0].pos[1].x - list.quads[0].pos[0].x, 20.f, 1e-3f);  // the corner
  EXPECT_EQ(list.quads[0].texture, Sprites::rounded_mask().texture);
}

TEST(UiDrawList, ButtonsTintTheirImageWhenNotInteractable) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& o = ui.box("btnBuy", canvas, Vec2(0), Vec2(100, 100));
  Button& b = o.add_component<Button>();
  EXPECT_FLOAT_EQ(build(ui).quads[0].color.r, 1.f);
  b.set_interactable(false);
  // Copied by value, because the list that build() returns is gone at the end of this statement
  // and a reference into it would dangle.
  const UiQuad q = build(ui).quads[0];
  EXPECT_LT(q.color.r, 1.f);
  EXPECT_LT(q.color.a, 1.f);
}

TEST(UiDrawList, ScrollViewsClipTheirContent) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& view = ui.box("Scroll", canvas, Vec2(0), Vec2(200, 200), false);
  view.add_component<ScrollView>();
  ui.box("Entry", view, Vec2(0), Vec2(100, 100));
  UiDrawList list = build(ui);
  // The view was made without a picture of its own, so the one quad is the entry's.
  ASSERT_EQ(list.quads.size(), 1u);
  ASSERT_TRUE(list.quads[0].has_clip);
  // The clip is the view's rect in pixels, with left in x and right in z: 375 - 100 = 275 and 375
  // + 100 = 475. The entry lies wholly inside, yet it still carries the clip.
  EXPECT_NEAR(list.quads[0].clip.x, 275.f, 1e-3f);
  EXPECT_NEAR(list.quads[0].clip.z, 475.f, 1e-3f);
}

TEST(UiDrawList, TextsDrawGlyphQuadsFromTheFontAtlas) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& o = ui.box("Text", canvas, Vec2(0), Vec2(400, 60), false);
  Text& t = o.add_component<Text>();
  t.set_text("<color=#FF0000>1</color>23 K");
  t.set_color(Color{0, 0, 1, 1});
  UiDrawList list = build(ui);
  // The glyphs are 1, 2, 3 and K; neither the tag nor the space makes a quad.
  ASSERT_EQ(list.quads.size(), 4u);
  EXPECT_EQ(list.glyph_count, 4u);
  EXPECT_EQ(list.quads[0].texture, GlyphAtlas::instance().texture());
  EXPECT_FLOAT_EQ(list.quads[0].color.r, 1.f);
  // Past the closing tag the glyphs go back to the text's own blue.
  EXPECT_FLOAT_EQ(list.quads[1].color.b, 1.f);
}

TEST(UiDrawList, TextOutlinesAndShadowsGoBehindTheGlyphs) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& o = ui.box("Text", canvas, Vec2(0), Vec2(400, 60), false);
  Text& t = o.add_component<Text>();
  t.set_text("Hi");
  t.set_shadow(Color{0, 0, 0, 0.5f}, Vec2(3, -3));
  t.set_outline(Color{0, 0, 0, 1});
  UiDrawList list = build(ui);
  // Each of the two glyphs is drawn once as a shadow, eight times for the outline and once as
  // itself, 20 quads in all.
  ASSERT_EQ(list.quads.size(), 2u * (1 + 8 + 1));
  // Only the glyphs themselves are counted, not their shadow and outline copies.
  EXPECT_EQ(list.glyph_count, 2u);
  const UiQuad& shadow = list.quads[0];
  // Layers are laid down for the whole text, not glyph by glyph: 2 shadow and 16 outline quads
  // come first, so the first real glyph is at 18.
  const UiQuad& glyph = list.quads[18];
  EXPECT_FLOAT_EQ(shadow.color.a, 0.5f);
  EXPECT_NEAR(shadow.pos[0].x - glyph.pos[0].x, 3.f, 1e-3f);  // 3 units right = 3 px at 750
  EXPECT_NEAR(shadow.pos[0].y - glyph.pos[0].y, 3.f, 1e-3f);  // 3 units down
  EXPECT_FLOAT_EQ(glyph.color.r, 1.f);
}

TEST(UiDrawList, WorldCanvasesComeFirstWithTheirCamera) {
  UiScene ui;
  GameObject& cam_obj = ui.scene.create("Camera");
  Camera& cam = cam_obj.add_component<Camera>();
  cam_obj.transform().set_position(Vec3(0, 0, -10));
  GameObject& world = ui.scene.create("Label");
  Canvas& wc = world.add_component<Canvas>();
  wc.set_mode(CanvasMode::World);
  world.transform().set_local_scale(Vec3(0.01f));
  ui.box("Price", world, Vec2(0), Vec2(100, 50));
  GameObject& hud = ui.canvas("Hud");
  ui.box("Gold", hud, Vec2(0), Vec2(100, 50));

  UiDrawList list = build(ui);
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].space, UiSpace::World);
  // The test gives the canvas no camera, so the builder has to find the scene's camera itself.
  EXPECT_EQ(list.batches[0].camera, &cam);
  EXPECT_EQ(list.batches[1].space, UiSpace::Screen);
  // World quads are in world units: 100 units at a scale of 0.01 make one metre.
  const UiQuad& q = list.quads[list.batches[0].first];
  EXPECT_NEAR(q.pos[1].x - q.pos[0].x, 1.f, 1e-4f);
}

}  // namespace
}  // namespace engine
