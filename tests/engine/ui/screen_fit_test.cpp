// A window laid out for a tall portrait screen, shrunk whole into shorter ones.
#include "engine/ui/screen_fit.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_raycast.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using test::UiScene;

// The screen rect (units) of an element, through its world transform (scale included).
UiRect OnScreen(const GameObject& o) {
  const UiRect r = o.get_component<RectTransform>()->rect();
  const Vec3 a = o.transform().transform_point(Vec3(r.min, 0.f));
  const Vec3 b = o.transform().transform_point(Vec3(r.max, 0.f));
  return UiRect{Vec2(a), Vec2(b)};
}

TEST(ScreenFit, ShrinksABottomAnchoredPanelIntoAShortScreenAndLeavesTallOnesAlone) {
  struct Case {
    int w, h;
    float k;  // expected scale
  };
  // A panel 900 units tall on the bottom edge, in a root that needs 750 x 920.
  const Case cases[] = {
      {450, 800, 1.f}, {390, 844, 1.f}, {844, 390, 750.f / 920.f}, {1280, 720, 750.f / 920.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    UiScene ui(c.w, c.h);
    GameObject& canvas = ui.canvas("Canvas");
    GameObject& root = ui.box("Root", canvas, Vec2(0), Vec2(0), false);
    root.get_component<RectTransform>()->stretch_to_parent();
    ScreenFit& fit = root.add_component<ScreenFit>();
    fit.size = Vec2(750, 920);
    GameObject& panel = ui.box("Panel", root, Vec2(0, 460), Vec2(700, 900));
    panel.get_component<RectTransform>()->set_anchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
    update_ui_layout(ui.scene);
    EXPECT_NEAR(fit.applied(), c.k, 1e-4f);
    const UiRect screen = UiScreen::current().rect();
    const UiRect r = OnScreen(panel);
    // Whole, on the bottom edge (10 units above it at full size), at the same shape.
    EXPECT_GE(r.min.y, screen.min.y - 1e-3f);
    EXPECT_LE(r.max.y, screen.max.y + 1e-3f);
    EXPECT_NEAR(r.min.y, screen.min.y + 10.f * c.k, 1e-2f);
    EXPECT_NEAR(r.width() / r.height(), 700.f / 900.f, 1e-4f);
    // A press lands where the panel is drawn.
    const Vec2 mid = UiScreen::current().to_pixels((r.min + r.max) * 0.5f);
    EXPECT_EQ(UiRaycast::pick(ui.scene, mid).object, &panel);
  }
}

TEST(ScreenFit, KeepsTheRootsOwnOffsetForASlide) {
  UiScene ui(844, 390);
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& root = ui.box("Root", canvas, Vec2(0), Vec2(0), false);
  RectTransform& rt = *root.get_component<RectTransform>();
  rt.stretch_to_parent();
  root.add_component<ScreenFit>().size = Vec2(750, 1000);
  GameObject& panel = ui.box("Panel", root, Vec2(0), Vec2(600, 600));
  rt.set_anchored_position(Vec2(0, -300));
  update_ui_layout(ui.scene);
  EXPECT_EQ(rt.anchored_position(), Vec2(0, -300));
  EXPECT_NEAR(OnScreen(panel).center().y, -300.f, 1e-2f);
}

}  // namespace
}  // namespace engine
