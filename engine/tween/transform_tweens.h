// Tweens of a Transform: moves, scales, rotations, shakes and path moves. Each is keyed by
// the transform (kill_target(&transform)) and linked to its object (dies with it).
#pragma once

#include <span>

#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class Transform;

enum class Axis { X, Y, Z };

enum class RotateMode {
  Shortest,  // the shortest way from the start orientation to the end one
  Euler,     // each Euler angle runs from its start value to the given one, so (0, 360, 0)
             // from (0, 180, 0) is a half turn more, not no turn
};

Tween move(Transform& t, const Vec3& to, float duration, TweenManager& m = TweenManager::global());
Tween move_local(Transform& t, const Vec3& to, float duration, TweenManager& m = TweenManager::global());
Tween scale(Transform& t, const Vec3& to, float duration, TweenManager& m = TweenManager::global());
Tween scale(Transform& t, float uniform_to, float duration, TweenManager& m = TweenManager::global());
// One axis of the local scale; the other two stay as they are during the tween.
Tween scale_axis(Transform& t, Axis axis, float to, float duration, TweenManager& m = TweenManager::global());
// World rotation to Euler angles (degrees).
Tween rotate(Transform& t, const Vec3& euler_to, float duration, RotateMode mode = RotateMode::Shortest,
             TweenManager& m = TweenManager::global());
Tween rotate_local(Transform& t, const Vec3& euler_to, float duration, RotateMode mode = RotateMode::Shortest,
                   TweenManager& m = TweenManager::global());
// Turns +z towards a world point, the shortest way (free rotation, +y kept up).
Tween look_at(Transform& t, const Vec3& world_point, float duration,
              TweenManager& m = TweenManager::global());
// Shakes the world position around where it is when the shake starts.
Tween shake_position(Transform& t, float duration, const ShakeSettings& settings,
                     TweenManager& m = TweenManager::global());
Tween shake_position(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                     bool fade_out = true, TweenManager& m = TweenManager::global());
// World position through the waypoints on a Catmull-Rom curve that starts where the
// transform is when the move starts; orientation untouched.
Tween path_move(Transform& t, std::span<const Vec3> waypoints, float duration, int subdivisions = 10,
                TweenManager& m = TweenManager::global());

}  // namespace engine
