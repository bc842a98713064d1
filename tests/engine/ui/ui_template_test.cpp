// Windows as JSON node trees: UI components by name, controls by child path, tweens on them.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/res/template.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Builds a window from a JSON node tree under a canvas and checks the controls found by child
// path: place, size, text and one real tap. A second tree with wrong field values must still give
// a window, with the faults in the log. Both tree tests go from parse to instantiate under a
// canvas of the UI scene, on a fixture that first registers the component names and sets the
// content root. The tween test needs neither: it makes its elements in code and steps its own
// manager by hand, so the elapsed time is exact.
constexpr const char* kWindow = R"({
  "name": "Win_TestWindow",
  "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]}, {"type": "CanvasGroup"}],
  "children": [
    {"name": "Root", "components": [{"type": "RectTransform", "size": [600, 400]}],
     "children": [
       {"name": "BG", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]},
                                      {"type": "Image", "color": "#FFF8EC", "corner_radius": 24}],
        "children": [
          {"name": "btnClose", "components": [
             {"type": "RectTransform", "anchor_min": [1, 1], "anchor_max": [1, 1], "size": [80, 80],
              "anchored_position": [-50, -50]},
             {"type": "Image", "sprite": "Icon/close"}, {"type": "Button"}]},
          {"name": "Text", "components": [
             {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1], "size_delta": [0, 60]},
             {"type": "Text", "text": "Shop", "font_size": 40, "bold": true, "alignment": "UpperCenter", "color": "gold"}]},
          {"name": "rate", "components": [
             {"type": "RectTransform", "size": [400, 30], "anchored_position": [0, -120]},
             {"type": "Image", "sprite": "Common/bar_bg", "image_type": "sliced"},
             {"type": "Scrollbar", "handle": "Handle", "size": 0.25}],
           "children": [{"name": "Handle", "components": [{"type": "RectTransform"},
                                                          {"type": "Image", "sprite": "Common/bar_fill", "image_type": "sliced"}]}]},
          {"name": "sldPercent", "components": [
             {"type": "RectTransform", "size": [400, 30], "anchored_position": [0, -170]},
             {"type": "Slider", "fill": "Fill", "value": 0.5}],
           "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
        ]}
     ]}
  ]
})";

class UiTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test of the fixture, so in one process these registrations are
    // repeated and must tolerate that. They come before any instantiate because the trees name
    // their components by string.
    register_scene_components();
    register_ui_components();
    Resources::set_root(CURIO_SOURCE_DIR "/content");
  }
};

TEST_F(UiTemplateTest, BuildsAWindowWhoseControlsAreFoundByPath) {
  test::UiScene ui;
  GameObject& layer = ui.canvas("NormalCanvas");
  // The capture opens before the parse, so the zero counts below cover both parsing and building.
  LogCapture log;
  auto t = Template::parse("ui/Win_TestWindow", kWindow);
  ASSERT_TRUE(t);
  GameObject* win = instantiate(ui.scene, *t, &layer.transform());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);

  GameObject* close = win->find("Root/BG/btnClose");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(close->get_component<Button>(), nullptr);
  ASSERT_NE(close->get_component<Image>()->sprite(), nullptr);
  EXPECT_EQ(close->get_component<Image>()->sprite()->name, "close");
  // Top-right corner of the 600 x 400 root, 50 units in.
  const Vec3 p = close->transform().position();
  // BG stretches over the centred 600 x 400 Root, so its top-right corner is (300, 200); the
  // anchored position of (-50, -50) gives (250, 150).
  EXPECT_NEAR(p.x, 250.f, 1e-3f);
  EXPECT_NEAR(p.y, 150.f, 1e-3f);

  Text* text = win->find("Root/BG/Text")->get_component<Text>();
  EXPECT_EQ(text->text(), "Shop");
  EXPECT_TRUE(text->bold());
  EXPECT_EQ(text->alignment(), TextAnchor::UpperCenter);
  // The colour name gold is RGB 255, 215, 0, so green is the channel that tells it from plain
  // yellow or white.
  EXPECT_NEAR(text->color().g, 215.f / 255.f, 1e-5f);

  // The scroll bar as a progress bar: the handle covers a quarter of the track.
  Scrollbar* rate = win->find("Root/BG/rate")->get_component<Scrollbar>();
  ASSERT_NE(rate->handle(), nullptr);
  EXPECT_NEAR(rate->handle()->size().x, 100.f, 1e-3f);
  rate->set_size(1.f);
  EXPECT_NEAR(rate->handle()->size().x, 400.f, 1e-3f);
  Slider* sld = win->find("Root/BG/sldPercent")->get_component<Slider>();
  // Half of the 400-unit track is 200, and 0.1 of it is 40. No frame runs between set_value and
  // the second read, so the fill must already have its new size by then.
  EXPECT_NEAR(win->find("Root/BG/sldPercent/Fill")->get_component<RectTransform>()->size().x, 200.f, 1e-3f);
  sld->set_value(0.1f);
  EXPECT_NEAR(win->find("Root/BG/sldPercent/Fill")->get_component<RectTransform>()->size().x, 40.f, 1e-3f);

  int clicks = 0;
  close->get_component<Button>()->add_listener([&] { ++clicks; });
  // The point is the button's centre, checked above. The title's rect, a later sibling, spans y
  // 140 to 200 across the full width and so covers it too; the tap gets through because a text is
  // no ray-cast target by default. Making the title a target would break this click.
  ui.tap(Vec2(250, 150));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTemplateTest, BadFieldsAreLoggedWithTheTemplateAndTheRestIsBuilt) {
  test::UiScene ui;
  GameObject& layer = ui.canvas("NormalCanvas");
  LogCapture log;
  auto t = Template::parse("ui/Win_Bad", R"({"name": "Win_Bad", "children": [
      {"name": "img", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Icon/nothing", "image_type": "round"}]},
      {"name": "txt", "components": [{"type": "RectTransform"}, {"type": "Text", "alignment": "Middle", "color": "#12"}]}]})");
  // Wrong field values are no parse failure: the template must exist, or the dereference below has
  // nothing to build from.
  ASSERT_TRUE(t);
  GameObject* win = instantiate(ui.scene, *t, &layer.transform());
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(log.contains("Win_Bad"));
  EXPECT_TRUE(log.contains("Icon/nothing"));
  EXPECT_TRUE(log.contains("image_type"));
  EXPECT_TRUE(log.contains("alignment"));
  EXPECT_TRUE(log.contains("color"));
  // Both the alignment and the colour of this text are bad, yet the component itself must be
  // there.
  EXPECT_NE(win->find("txt")->get_component<Text>(), nullptr);
}

TEST(UiTweens, MoveFadeTintAndScaleOverTime) {
  test::UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& o = ui.box("Root", canvas, Vec2(0, -800), Vec2(100, 100));
  RectTransform& rt = *o.get_component<RectTransform>();
  CanvasGroup& group = o.add_component<CanvasGroup>();
  Image& img = *o.get_component<Image>();
  TweenManager m;
  bool done = false;
  tween_anchored_position(m, rt, Vec2(0, 0), 0.25f).on_complete([&] { done = true; });
  tween_group_alpha(m, group, 0.f, 0.5f);
  tween_color(m, img, Color{0, 0, 0, 1}, 0.5f);
  tween_scale(m, rt, Vec3(2.f), 0.5f);
  // An eighth of a second is exact in binary, so two steps make precisely 0.25 and the move
  // completes without a rounding gap. After this first one the move is half done, from -800 to
  // -400; the 0.5-second tweens reach their half only after the second.
  m.step(0.125f, 0.125f);
  EXPECT_NEAR(rt.anchored_position().y, -400.f, 1e-2f);
  EXPECT_NEAR(o.transform().position().y, -400.f, 1e-2f);
  m.step(0.125f, 0.125f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(rt.anchored_position().y, 0.f, 1e-3f);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(img.color().r, 0.5f, 1e-3f);
  EXPECT_NEAR(o.transform().local_scale().x, 1.5f, 1e-3f);
  // Killing the transform's tweens stops the scale (same target as world moves).
  m.kill_target(&o.transform());
  // This step brings the total to 0.5 seconds, where the scale would have reached 2. It stays at
  // 1.5, while the alpha, whose target is the group, runs on to 0.
  m.step(0.25f, 0.25f);
  EXPECT_NEAR(o.transform().local_scale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(group.alpha(), 0.f, 1e-3f);
}

}  // namespace
}  // namespace engine
