// Euler angles in the world's convention: degrees, a rotation (x, y, z) applies z first, then x,
// then y (q = qy * qx * qz). With y up, x right, z forward: (0, 90, 0) turns +z into +x,
// (90, 0, 0) turns +z into -y, (0, 0, 90) turns +x into +y.
#pragma once

#include "engine/core/math.h"

namespace engine {

Quat euler_to_quat(const Vec3& euler_degrees);
// Angles in [0, 360) on every axis; at x = +-90 (gimbal lock) z is reported as 0.
Vec3 quat_to_euler(const Quat& q);
// Each angle wrapped into [0, 360).
Vec3 wrap_euler(const Vec3& euler_degrees);
// Rotation whose +z points along forward and whose +y leans towards up. Identity for a zero
// forward; a forward parallel to up picks another up.
Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3(0.f, 1.f, 0.f));

}  // namespace engine
