// Vectors compared component by component, for EXPECT_TRUE: a failure names both vectors at
// the caller's line.
#pragma once

#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace curio::testing {

inline ::testing::AssertionResult VecNear(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-4f) {
  if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << fmt::format("({}, {}, {}) is not within {} of ({}, {}, {})", a.x, a.y, a.z, eps, b.x, b.y, b.z);
}

}  // namespace curio::testing
