/*
 * Checks repeatability and bounds of the shared generator, which each test seeds first so that its
 * draws do not depend on what ran before.
 */
#include "engine/core/random.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

using engine::Random;

TEST(Random, SameSeedGivesSameSequence) {
  Random::seed(42);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::range(0, 1000));
  Random::seed(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a[i], Random::range(0, 1000));
}

TEST(Random, IntRangeExcludesUpperBoundAndReachesEveryValue) {
  Random::seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The five values are -2 to 2; 2000 draws make missing one practically impossible.
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives its lower bound.
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, 1), 5);
}

TEST(Random, FloatRangeStaysInsideClosedInterval) {
  Random::seed(9);
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 5000; ++i) {
    float v = Random::range(2.f, 4.f);
    ASSERT_GE(v, 2.f);
    ASSERT_LE(v, 4.f);
    lo = std::min(lo, Random::value());
    hi = std::max(hi, Random::value());
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
}
