// Where the tutorial dialog's box goes for a set of rects to keep clear, on the screen shapes
// players hold: phones upright and on their side, a desktop window, a tablet.
#include "game/ui/dialog_placement.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_screen.h"

namespace curio::testing {
namespace {

using engine::UiRect;
using engine::Vec2;

constexpr Vec2 kBox{700.f, 230.f};

UiRect Screen(int w, int h) {
  engine::UiScreen s;
  s.width_px = w;
  s.height_px = h;
  return s.rect();
}

UiRect BoxAt(Vec2 c) { return {c - kBox * 0.5f, c + kBox * 0.5f}; }

bool Inside(const UiRect& inner, const UiRect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

// A band across the screen at fractions of its height (0 bottom, 1 top).
UiRect Band(const UiRect& s, float lo, float hi, float x0 = 0.f, float x1 = 1.f) {
  const Vec2 size = s.size();
  return {{s.min.x + size.x * x0, s.min.y + size.y * lo}, {s.min.x + size.x * x1, s.min.y + size.y * hi}};
}

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{450, 800}, {390, 844}, {844, 390}, {1280, 720}, {700, 1000}};

TEST(DialogPlacement, WithNothingToKeepClearItSitsAtTheBottomOnEveryShape) {
  DialogPlacement p;
  for (const Shape& sh : kShapes) {
    SCOPED_TRACE(::testing::Message() << sh.w << "x" << sh.h);
    const UiRect s = Screen(sh.w, sh.h);
    float cost = -1.f;
    const Vec2 at = p.Choose(s, kBox, {}, &cost);
    EXPECT_EQ(cost, 0.f);
    EXPECT_TRUE(Inside(BoxAt(at), s));
    EXPECT_NEAR(BoxAt(at).min.y, s.min.y + DialogPlacement::kMargin, 1e-3f);
    EXPECT_NEAR(at.x, 0.f, 1e-3f);
  }
}

TEST(DialogPlacement, StaysOnTheScreenAndOffWhatItMustKeepClear) {
  struct Layout {
    const char* what;
    bool needsSide;                              // only a wide screen has room beside them
    std::vector<std::pair<float, float>> bands;  // bottom and top fractions, full width
    std::vector<UiRect> extra;                   // in fractions of the screen: x0, y0, x1, y1
  };
  const Layout layouts[] = {
      {"a target low on the screen", false, {{0.f, 0.3f}}, {}},
      {"targets low and high", false, {{0.f, 0.25f}, {0.8f, 1.f}}, {}},
      {"two pieces in the middle, buttons at both edges",
       false,
       {{0.f, 0.12f}, {0.88f, 1.f}},
       {{{0.3f, 0.45f}, {0.7f, 0.55f}}}},
      {"a column down the middle", true, {}, {{{0.4f, 0.f}, {0.6f, 1.f}}}},
  };
  DialogPlacement p;
  for (const Shape& sh : kShapes) {
    const UiRect s = Screen(sh.w, sh.h);
    // Room for the box on either side of a column over the middle fifth.
    const bool wide = s.width() * 0.4f >= kBox.x + 2.f * DialogPlacement::kMargin;
    for (const Layout& l : layouts) {
      SCOPED_TRACE(::testing::Message() << sh.w << "x" << sh.h << ": " << l.what);
      std::vector<DialogKeepClear> keep;
      for (auto [lo, hi] : l.bands) keep.push_back({Band(s, lo, hi), DialogKeepClear::kTarget});
      for (const UiRect& f : l.extra)
        keep.push_back({Band(s, f.min.y, f.max.y, f.min.x, f.max.x), DialogKeepClear::kTarget});
      float cost = -1.f;
      const UiRect box = BoxAt(p.Choose(s, kBox, keep, &cost));
      EXPECT_TRUE(Inside(box, s));
      if (l.needsSide && !wide) continue;  // no place is free: the least covered is taken
      EXPECT_EQ(cost, 0.f);
      for (const DialogKeepClear& k : keep) EXPECT_TRUE(box.intersect(k.rect).empty());
    }
  }
}

TEST(DialogPlacement, WhenNothingIsFreeTheStepsTargetsOutweighOtherButtons) {
  const UiRect s = Screen(450, 800);
  // A button band over the lower half, a target band over the upper half.
  const std::vector<DialogKeepClear> keep = {{Band(s, 0.f, 0.5f), DialogKeepClear::kButton},
                                             {Band(s, 0.5f, 1.f), DialogKeepClear::kTarget}};
  DialogPlacement p;
  float cost = 0.f;
  const UiRect box = BoxAt(p.Choose(s, kBox, keep, &cost));
  EXPECT_GT(cost, 0.f);
  EXPECT_TRUE(box.intersect(keep[1].rect).empty());
  EXPECT_TRUE(Inside(box, s));
}

TEST(DialogPlacement, ABoxTallerThanTheScreenIsCentredRatherThanOffAnEdge) {
  const UiRect s{{-400.f, -100.f}, {400.f, 100.f}};
  DialogPlacement p;
  EXPECT_EQ(p.Choose(s, kBox, {}), Vec2(0.f, 0.f));
}

}  // namespace
}  // namespace curio::testing
