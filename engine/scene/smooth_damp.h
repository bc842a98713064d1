// Critically damped smoothing towards a moving target (frame-rate independent spring).
#pragma once

#include <limits>

#include "engine/core/math.h"

namespace engine {

// Moves current towards target so that it arrives in about smooth_time seconds, carrying the
// speed in velocity between calls. max_speed limits the speed (infinite: no limit). Never
// overshoots the target. dt <= 0 leaves current unchanged.
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed = std::numeric_limits<float>::infinity());
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = std::numeric_limits<float>::infinity());

}  // namespace engine
