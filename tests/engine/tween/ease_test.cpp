// Easing curves at known points.
#include "engine/tween/ease.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Curves are checked against a table of hand-worked values, then by rules shared by the whole
// enum, then by the shape of a few. Inputs outside 0 to 1 are clamped before they can reach a
// formula, while results may leave that range, as the back and elastic curves do. Names are tested
// as a two-way mapping with the enum.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, GivesKnownValuesAtKnownPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  // InOutQuad shows both halves: 2 * 0.25 * 0.25 = 0.125, and mirrored 1 - 0.125 = 0.875.
  for (const auto& c : cases) {
    EXPECT_NEAR(ease(c.ease, c.t), c.expected, 1e-4f) << ease_name(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  // Walks the enum by number, so a new curve is covered only if it lies between these two and the
  // values have no gaps.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(ease(e, 0.0f), 0.0f) << ease_name(e);
    EXPECT_FLOAT_EQ(ease(e, 1.0f), 1.0f) << ease_name(e);
    // Unclamped, InQuad would give 4 here.
    EXPECT_FLOAT_EQ(ease(e, -2.0f), 0.0f) << ease_name(e);
    EXPECT_FLOAT_EQ(ease(e, 3.0f), 1.0f) << ease_name(e);
    // Two curves sharing a name would fail here for one of them.
    EXPECT_EQ(ease_from_name(ease_name(e)), e);
  }
}

TEST(Ease, BackCurvesOvershootAndQuadIsMonotonic) {
  EXPECT_LT(ease(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(ease(Ease::OutBack, 0.8f), 1.0f);
  float last = 0.0f;
  for (int k = 1; k <= 100; ++k) {
    const float v = ease(Ease::InOutQuad, static_cast<float>(k) / 100.0f);
    EXPECT_GE(v, last);
    last = v;
  }
}

TEST(Ease, DefaultIsLinearAndUnknownNamesAreNothing) {
  EXPECT_EQ(kDefaultEase, Ease::Linear);
  // Lower case is not matched to OutBack; the caller gets nothing rather than a silent default.
  EXPECT_EQ(ease_from_name("outback"), std::nullopt);
  EXPECT_EQ(ease_from_name(""), std::nullopt);
}

}  // namespace
}  // namespace engine
