// Which element the pointer hits: layers, siblings, inactive objects, groups, clips, colliders
// and world-space canvases.
#include "engine/ui/ui_raycast.h"

#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_collider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using test::UiScene;

std::string hit_name(UiScene& ui, Vec2 units) {
  const UiHit h = UiRaycast::pick(ui.scene, UiScene::px(units));
  return h ? h.object->name() : "";
}

TEST(UiRaycast, TopLayerWinsWhateverTheCreationOrder) {
  UiScene ui;
  GameObject& system = ui.canvas("System", UiLayer::System);
  GameObject& tips = ui.canvas("Tips", UiLayer::Tips);
  GameObject& normal = ui.canvas("Normal", UiLayer::Normal);
  GameObject& modal = ui.canvas("Modal", UiLayer::Modal);
  ui.box("InNormal", normal, Vec2(0), Vec2(100, 100));
  ui.box("InModal", modal, Vec2(0), Vec2(100, 100));
  ui.box("InTips", tips, Vec2(0), Vec2(100, 100));
  ui.box("InSystem", system, Vec2(0), Vec2(100, 100));
  EXPECT_EQ(hit_name(ui, Vec2(0)), "InSystem");
  system.set_active(false);
  EXPECT_EQ(hit_name(ui, Vec2(0)), "InTips");
  tips.get_component<Canvas>()->set_enabled(false);
  EXPECT_EQ(hit_name(ui, Vec2(0)), "InModal");
  modal.get_component<Canvas>()->set_sort_order(-1);
  modal.get_component<Canvas>()->set_layer(UiLayer::Normal);
  EXPECT_EQ(hit_name(ui, Vec2(0)), "InNormal");
  EXPECT_EQ(hit_name(ui, Vec2(300, 300)), "");
}

TEST(UiRaycast, LaterSiblingsAndChildrenAreOnTop) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& a = ui.box("A", canvas, Vec2(0), Vec2(200, 200));
  GameObject& b = ui.box("B", canvas, Vec2(50, 0), Vec2(200, 200));
  ui.box("AChild", a, Vec2(-50, 0), Vec2(50, 50));
  EXPECT_EQ(hit_name(ui, Vec2(20, 0)), "B");
  EXPECT_EQ(hit_name(ui, Vec2(-80, 0)), "A");
  // B (from -50) covers the right part of A's child (-75..-25).
  EXPECT_EQ(hit_name(ui, Vec2(-40, 0)), "B");
  EXPECT_EQ(hit_name(ui, Vec2(-60, 0)), "AChild");
  a.transform().set_as_last_sibling();
  EXPECT_EQ(hit_name(ui, Vec2(-40, 0)), "AChild");
  EXPECT_EQ(hit_name(ui, Vec2(20, 0)), "A");

  std::vector<UiHit> all;
  UiRaycast::pick_all(ui.scene, UiScene::px(Vec2(-40, 0)), UiScreen::current(), all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object->name(), "AChild");
  EXPECT_EQ(all[1].object->name(), "A");
  EXPECT_EQ(all[2].object, &b);
}

TEST(UiRaycast, SkipsInactiveNonTargetsAndGroupsThatDoNotBlock) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& back = ui.box("Back", canvas, Vec2(0), Vec2(400, 400));
  GameObject& panel = ui.box("Panel", canvas, Vec2(0), Vec2(300, 300));
  GameObject& label = ui.box("Label", panel, Vec2(0), Vec2(100, 100), false);
  label.add_component<Text>().set_text("Hello");
  EXPECT_EQ(hit_name(ui, Vec2(0)), "Panel");  // a text is no ray-cast target by default

  CanvasGroup& group = panel.add_component<CanvasGroup>();
  group.set_blocks_raycasts(false);
  EXPECT_EQ(hit_name(ui, Vec2(0)), "Back");
  group.set_blocks_raycasts(true);
  group.set_alpha(0.f);  // an invisible group still catches the pointer
  EXPECT_EQ(hit_name(ui, Vec2(0)), "Panel");

  panel.get_component<Image>()->set_raycast_target(false);
  EXPECT_EQ(hit_name(ui, Vec2(0)), "Back");
  panel.get_component<Image>()->set_raycast_target(true);
  panel.set_active(false);
  EXPECT_EQ(hit_name(ui, Vec2(0)), "Back");
  back.get_component<Image>()->set_enabled(false);
  EXPECT_EQ(hit_name(ui, Vec2(0)), "");
}

TEST(UiRaycast, ClippingParentsHideWhatLiesOutside) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& view = ui.box("View", canvas, Vec2(0), Vec2(200, 200));
  view.get_component<Image>()->set_raycast_target(false);
  GameObject& item = ui.box("Item", view, Vec2(0, 150), Vec2(100, 200));
  EXPECT_EQ(hit_name(ui, Vec2(0, 200)), "Item");  // no clip: children may stick out
  view.add_component<RectMask>();
  EXPECT_EQ(hit_name(ui, Vec2(0, 200)), "");
  EXPECT_EQ(hit_name(ui, Vec2(0, 90)), "Item");
  (void)item;
}

TEST(UiRaycast, CollidersAnswerWithTheirTagAndIgnoreGraphics) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& slot = ui.box("Slot", canvas, Vec2(-100, 0), Vec2(100, 100));
  slot.set_tag("ShowRoomItem");
  slot.set_layer(Layers::kUI);
  slot.add_component<UiCollider>();
  ui.box("Cover", canvas, Vec2(0), Vec2(750, 750));  // a picture over everything
  const UiHit h = UiRaycast::pick_collider(ui.scene, UiScene::px(Vec2(-100, 0)), Layers::bit(Layers::kUI));
  ASSERT_TRUE(h);
  EXPECT_EQ(h.object, &slot);
  EXPECT_TRUE(h.object->compare_tag("ShowRoomItem"));
  EXPECT_FALSE(UiRaycast::pick_collider(ui.scene, UiScene::px(Vec2(-100, 0)), Layers::bit(Layers::kDefault)));
  EXPECT_FALSE(UiRaycast::pick_collider(ui.scene, UiScene::px(Vec2(100, 0))));
  slot.get_component<UiCollider>()->set_padding(Vec4(0, 0, 160, 0));
  EXPECT_TRUE(UiRaycast::pick_collider(ui.scene, UiScene::px(Vec2(100, 0))));
}

TEST(UiRaycast, SmallControlsTakeAFingertipButNeverANeighboursDrawnRect) {
  // 390 x 690 pixels: 0.52 pixels a unit, so a 40-unit button is drawn 21 pixels wide.
  UiScene ui(390, 690);
  GameObject& canvas = ui.canvas("Canvas");
  ui.box("Panel", canvas, Vec2(0), Vec2(600, 600));
  GameObject& a = ui.box("A", canvas, Vec2(-100, 0), Vec2(40, 40));
  a.add_component<Button>();
  GameObject& b = ui.box("B", canvas, Vec2(-40, 0), Vec2(40, 40));
  b.add_component<Button>();
  ui.box("Picture", canvas, Vec2(150, 0), Vec2(40, 40));
  const float unitsPerPixel = 1.f / UiScreen::current().scale();
  const float reach = kUiMinTouchPixels / 2.f * unitsPerPixel;  // 42 units from the centre
  struct Case {
    Vec2 at;
    const char* hit;
  };
  const Case cases[] = {
      {{-100.f - reach + 2.f, 0.f}, "A"},      // in A's grown rect, over the panel
      {{-100.f, reach - 2.f}, "A"},            // above it too
      {{-100.f - reach - 2.f, 0.f}, "Panel"},  // beyond the fingertip
      {{-58.f, 0.f}, "B"},                     // B's drawn rect beats A's grown one
      {{-81.f, 0.f}, "A"},                     // A's drawn rect beats B's grown one
      {{-40.f + reach - 2.f, 0.f}, "B"},       // B's grown rect on the free side
      {{150.f + 25.f, 0.f}, "Panel"},          // a picture takes no tap: it does not grow
  };
  for (const Case& c : cases) EXPECT_EQ(hit_name(ui, c.at), c.hit) << c.at.x << ", " << c.at.y;
  // A control already larger than a fingertip keeps its own rect.
  GameObject& big = ui.box("Big", canvas, Vec2(0, 200), Vec2(200, 100));
  big.add_component<Button>();
  EXPECT_EQ(hit_name(ui, Vec2(105, 200)), "Panel");
  EXPECT_EQ(hit_name(ui, Vec2(95, 200)), "Big");
}

TEST(UiRaycast, HitsAWorldCanvasThroughItsCamera) {
  UiScene ui(450, 800);
  GameObject& cam_obj = ui.scene.create("Camera");
  Camera& cam = cam_obj.add_component<Camera>();
  cam.field_of_view = 60.f;
  cam_obj.transform().set_position(Vec3(0, 0, -10));  // looking along +z at the origin

  // A 2 x 1 metre panel at the origin: 200 x 100 units at a scale of 0.01.
  GameObject& panel = ui.scene.create("Car");
  GameObject& canvas_obj = ui.scene.create("Canvas", &panel.transform());
  Canvas& canvas = canvas_obj.add_component<Canvas>();
  canvas.set_mode(CanvasMode::World);
  canvas.set_world_size(Vec2(200, 100));
  canvas_obj.transform().set_local_scale(Vec3(0.01f));
  GameObject& btn = ui.box("btnGO", canvas_obj, Vec2(50, 0), Vec2(100, 100));

  const Vec3 on_button = btn.transform().position();
  const Vec3 sp = cam.world_to_screen_point(on_button, 450, 800);
  UiHit h = UiRaycast::pick(ui.scene, Vec2(sp));
  ASSERT_TRUE(h);
  EXPECT_EQ(h.object, &btn);
  EXPECT_NEAR(glm::length(h.world_point - on_button), 0.f, 1e-3f);
  EXPECT_GT(h.distance, 9.f);
  EXPECT_EQ(ui.scene.find("Car/Canvas/btnGO"), &btn);

  // Left half of the panel has no picture; beside the panel there is nothing.
  const Vec3 left = cam.world_to_screen_point(Vec3(-0.5f, 0, 0), 450, 800);
  EXPECT_FALSE(UiRaycast::pick(ui.scene, Vec2(left)));
  // A screen canvas covering the same pixel wins over the world canvas.
  GameObject& hud = ui.canvas("Hud");
  ui.box("Cover", hud, Vec2(0), Vec2(750, 2000));
  EXPECT_EQ(UiRaycast::pick(ui.scene, Vec2(sp)).object->name(), "Cover");
}

}  // namespace
}  // namespace engine
