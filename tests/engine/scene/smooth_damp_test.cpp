// Critically damped smoothing: arrives in about the smooth time, never overshoots.
#include "engine/scene/smooth_damp.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SmoothDamp, GlidesToTheTargetWithoutOvershootAtAnyFrameRate) {
  for (float dt : {1.f / 30.f, 1.f / 60.f, 1.f / 144.f}) {
    SCOPED_TRACE(dt);
    Vec3 pos(0.f), vel(0.f);
    const Vec3 target(5.f, 0.f, -3.f);
    float prev_dist = glm::length(target - pos);
    float at_smooth_time = 0.f;
    for (float t = 0.f; t < 2.f; t += dt) {
      pos = smooth_damp(pos, target, vel, 0.2f, dt);
      const float dist = glm::length(target - pos);
      EXPECT_LE(dist, prev_dist + 1e-5f);                 // monotone approach
      EXPECT_GE(glm::dot(target - pos, target), -1e-4f);  // never past the target
      prev_dist = dist;
      if (t < 0.2f) at_smooth_time = dist;
    }
    // After one smooth time the spring has covered most of the way; after 2 s it is there.
    EXPECT_LT(at_smooth_time, 0.5f * glm::length(target));
    EXPECT_GT(at_smooth_time, 0.1f);
    EXPECT_LT(prev_dist, 1e-3f);
  }
}

TEST(SmoothDamp, SpeedLimitAndZeroStep) {
  Vec3 vel(0.f);
  const Vec3 p = smooth_damp(Vec3(0.f), Vec3(100.f, 0.f, 0.f), vel, 0.5f, 0.1f, 1.f);
  EXPECT_LE(p.x, 0.1f + 1e-5f);  // at most max_speed * dt
  Vec3 v2(1.f);
  EXPECT_EQ(smooth_damp(Vec3(2.f), Vec3(0.f), v2, 0.2f, 0.f), Vec3(2.f));
  float fv = 0.f;
  EXPECT_GT(smooth_damp(0.f, 1.f, fv, 0.2f, 0.1f), 0.f);
}

}  // namespace
}  // namespace engine
