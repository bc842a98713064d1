// Euler angle conversions in the world's convention (z, then x, then y).
#include "engine/scene/rotation.h"

#include <cmath>

namespace engine {
namespace {

float wrap(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // fmod of tiny negatives rounds up to exactly 360.
  if (d >= 360.f) d -= 360.f;
  return d;
}

}  // namespace

Quat euler_to_quat(const Vec3& e) {
  const Quat qx = glm::angleAxis(glm::radians(e.x), Vec3(1.f, 0.f, 0.f));
  const Quat qy = glm::angleAxis(glm::radians(e.y), Vec3(0.f, 1.f, 0.f));
  const Quat qz = glm::angleAxis(glm::radians(e.z), Vec3(0.f, 0.f, 1.f));
  return qy * qx * qz;
}

Vec3 quat_to_euler(const Quat& q) {
  // R = Ry * Rx * Rz: m[col][row]; row 1, col 2 is -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  const float m02 = m[2][0], m22 = m[2][2];
  const float m10 = m[0][1], m11 = m[1][1];
  const float m00 = m[0][0], m20 = m[0][2];
  float x, y, z;
  const float sx = -m12;
  if (sx >= 0.99999f || sx <= -0.99999f) {
    x = sx > 0.f ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m20, m00);
    z = 0.f;
  } else {
    x = std::asin(sx);
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  }
  return wrap_euler(Vec3(glm::degrees(x), glm::degrees(y), glm::degrees(z)));
}

Vec3 wrap_euler(const Vec3& e) { return Vec3(wrap(e.x), wrap(e.y), wrap(e.z)); }

Quat look_rotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1.f, 0.f, 0.f, 0.f);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // forward is parallel to up: any perpendicular will do.
    r = glm::cross(std::abs(f.y) < 0.9f ? Vec3(0.f, 1.f, 0.f) : Vec3(0.f, 0.f, -1.f), f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
