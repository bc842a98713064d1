// Anchors, pivots, nested rects and the 750-unit reference layout.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

void expect_vec(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(UiRect, PlacesByAnchorsPivotAndSizeDelta) {
  // Parent rect 400 x 200 with its pivot at the lower-left corner.
  const UiRect parent{Vec2(0, 0), Vec2(400, 200)};
  struct Case {
    const char* what;
    UiAnchoring a;
    Vec2 lower_left;  // of the element, in the parent's space
    Vec2 upper_right;
  };
  const Case cases[] = {
      {"centred point anchor",
       {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
       {150, 75},
       {250, 125}},
      {"offset from the centre",
       {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 50}},
       {160, 55},
       {260, 105}},
      {"top-left anchor, top-left pivot", {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}}, {5, 175}, {55, 195}},
      {"bottom-right anchor, pivot at the centre",
       {{1, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {40, 40}},
       {380, -20},
       {420, 20}},
      {"full stretch", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {0, 0}, {400, 200}},
      {"stretch with insets", {{0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {-20, -10}}, {15, 5}, {395, 195}},
      {"horizontal stretch at the top", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}}, {0, 170}, {400, 200}},
      {"pivot outside the rect", {{.5f, .5f}, {.5f, .5f}, {2, 0}, {0, 0}, {10, 10}}, {180, 100}, {190, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UiPlacement p = place_in_parent(parent, c.a);
    expect_vec(p.position + p.rect.min, c.lower_left);
    expect_vec(p.position + p.rect.max, c.upper_right);
  }
}

TEST(UiScreen, FitsTheReferenceLayoutByTheShorterSide) {
  struct Case {
    int w, h;
    float scale, width_units, height_units;
  };
  // The layout turns with the screen: 750 units across the shorter side unless the longer one
  // would then hold fewer than 1333 (a tablet, a square window), in either orientation.
  const Case cases[] = {{750, 1334, 1.f, 750.f, 1334.f},           {450, 800, 0.6f, 750.f, 1333.333f},
                        {390, 844, 0.52f, 750.f, 1623.077f},       {1080, 1920, 1.44f, 750.f, 1333.333f},
                        {768, 1024, 0.768f, 1000.f, 1333.333f},    {800, 800, 0.6f, 1333.333f, 1333.333f},
                        {1500, 1000, 1.125f, 1333.333f, 888.889f}, {844, 390, 0.52f, 1623.077f, 750.f},
                        {1280, 720, 0.96f, 1333.333f, 750.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const UiScreen s{c.w, c.h, 1.f};
    EXPECT_NEAR(s.scale(), c.scale, 1e-5f);
    EXPECT_NEAR(s.width_units(), c.width_units, 1e-2f);
    EXPECT_NEAR(s.height_units(), c.height_units, 1e-2f);
    expect_vec(s.to_units(Vec2(static_cast<float>(c.w) / 2, static_cast<float>(c.h) / 2)), Vec2(0, 0));
    expect_vec(s.to_units(Vec2(0, 0)), Vec2(-c.width_units / 2, c.height_units / 2));
    expect_vec(s.to_units(Vec2(static_cast<float>(c.w), static_cast<float>(c.h))),
               Vec2(c.width_units / 2, -c.height_units / 2));
    expect_vec(s.rect().max, Vec2(c.width_units / 2, c.height_units / 2));
    expect_vec(s.to_pixels(s.to_units(Vec2(17, 33))), Vec2(17, 33));
  }
}

TEST(RectTransform, NestedRectsFollowTheScreenSize) {
  for (auto [w, h] : {std::pair{450, 800}, std::pair{1080, 1920}, std::pair{1500, 1000}}) {
    SCOPED_TRACE(w);
    test::UiScene ui(w, h);
    GameObject& canvas = ui.canvas("Canvas");
    // A bar across the top of the screen, 100 units tall; a button at its right end.
    GameObject& bar = ui.box("Bar", canvas, Vec2(0), Vec2(0, 100));
    auto* bar_rt = bar.get_component<RectTransform>();
    bar_rt->set_anchors(Vec2(0, 1), Vec2(1, 1));
    bar_rt->set_pivot(Vec2(0.5f, 1));
    GameObject& btn = ui.box("Btn", bar, Vec2(-10, 0), Vec2(80, 80));
    auto* btn_rt = btn.get_component<RectTransform>();
    btn_rt->set_anchors(Vec2(1, 0.5f), Vec2(1, 0.5f));
    btn_rt->set_pivot(Vec2(1, 0.5f));

    const float top = UiScreen::current().height_units() / 2;
    const float right = UiScreen::current().width_units() / 2;
    expect_vec(bar_rt->size(), Vec2(2 * right, 100));
    // The layout writes the pivot's place into the Transform: the world position of the
    // button's pivot is the right edge minus 10, at the bar's vertical centre.
    const Vec3 p = btn.transform().position();
    expect_vec(Vec2(p), Vec2(right - 10, top - 50));
    // Its pixel rect scales with the screen: 80 units are 80 * scale pixels.
    const Vec2 px_centre = UiScreen::current().to_pixels(Vec2(right - 50, top - 50));
    EXPECT_TRUE(UiRaycast::hits(btn, px_centre, UiScreen::current()));
    const float unit = UiScreen::current().scale();
    EXPECT_TRUE(UiRaycast::hits(btn, px_centre + Vec2(39.f * unit, 0), UiScreen::current()));
    EXPECT_FALSE(UiRaycast::hits(btn, px_centre + Vec2(41.f * unit, 0), UiScreen::current()));
  }
}

TEST(RectTransform, DirectTransformMovesBecomeTheAnchoredPosition) {
  test::UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& panel = ui.box("Panel", canvas, Vec2(0), Vec2(300, 300));
  GameObject& item = ui.box("Item", panel, Vec2(0), Vec2(50, 50));
  auto* rt = item.get_component<RectTransform>();
  rt->set_anchors(Vec2(0, 0), Vec2(0, 0));  // reference point: the panel's lower-left corner
  expect_vec(Vec2(item.transform().local_position()), Vec2(-150, -150));

  item.transform().set_local_position(Vec3(0, 0, -150));  // as a window manager resets it
  expect_vec(rt->anchored_position(), Vec2(150, 150));
  update_ui_layout(ui.scene);
  EXPECT_FLOAT_EQ(item.transform().local_position().z, -150.f);
  expect_vec(Vec2(item.transform().local_position()), Vec2(0, 0));

  // Resizing the parent keeps the anchored offset from the moved reference point.
  panel.get_component<RectTransform>()->set_size_delta(Vec2(500, 500));
  update_ui_layout(ui.scene);
  expect_vec(rt->anchored_position(), Vec2(150, 150));
  expect_vec(Vec2(item.transform().local_position()), Vec2(-100, -100));
}

TEST(RectTransform, SetSizeAndOffsetsWorkWhateverTheAnchors) {
  test::UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& panel = ui.box("Panel", canvas, Vec2(0), Vec2(400, 200));
  GameObject& fill = ui.box("Fill", panel, Vec2(0), Vec2(0));
  auto* rt = fill.get_component<RectTransform>();
  rt->set_anchors(Vec2(0, 0), Vec2(0.5f, 1));
  rt->set_size(Vec2(100, 50));
  expect_vec(rt->size(), Vec2(100, 50));
  expect_vec(rt->size_delta(), Vec2(-100, -150));
  // Offsets: the lower-left page offset of a bag page (750 * p, 0) and (750 * p, 510).
  rt->set_anchors(Vec2(0, 0), Vec2(0, 0));
  rt->set_offset_min(Vec2(750, 0));
  rt->set_offset_max(Vec2(750, 510));
  expect_vec(rt->offset_min(), Vec2(750, 0));
  expect_vec(rt->offset_max(), Vec2(750, 510));
  expect_vec(rt->size(), Vec2(0, 510));
}

TEST(RectTransform, ANonFiniteLayoutIsRefusedAndLoggedOnce) {
  test::UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& o = ui.box("Coin", canvas, Vec2(10, 20), Vec2(50, 50));
  LogCapture log;
  o.get_component<RectTransform>()->set_anchored_position(Vec2(std::nanf(""), 0.f));
  update_ui_layout(ui.scene);
  update_ui_layout(ui.scene);
  expect_vec(Vec2(o.transform().position()), Vec2(10, 20));
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains("Coin"));
}

}  // namespace
}  // namespace engine
