// Critically damped smoothing (the closed-form spring approximation game engines use).
#include "engine/scene/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Advances a position or a single number one step towards a target along a damped spring. The
// scalar overload runs the vector one on the x axis, so both share the same maths. Nothing is kept
// here between calls: the caller's velocity carries the motion, so each smoothed value needs its
// own.
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed) {
  if (dt <= 0.f) return current;
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.f / smooth_time;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  const float max_change = max_speed * smooth_time;
  const float len = glm::length(change);
  // The default infinite max_speed skips this. Otherwise the gap is shortened without turning it:
  // speed 10 and time 0.5 cap it at 5.
  if (std::isfinite(max_change) && len > max_change && len > 0.f) change *= max_change / len;
  const Vec3 clamped_target = current - change;
  const Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  Vec3 out = clamped_target + (change + temp) * decay;
  // Never overshoot: once past the target, stop on it.
  if (glm::dot(target - current, out - target) > 0.f) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
  Vec3 v(velocity, 0.f, 0.f);
  const Vec3 out =
      smooth_damp(Vec3(current, 0.f, 0.f), Vec3(target, 0.f, 0.f), v, smooth_time, dt, max_speed);
  velocity = v.x;
  return out.x;
}

}  // namespace engine
