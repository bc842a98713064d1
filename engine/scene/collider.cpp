// Ray tests of the collider shapes.
#include "engine/scene/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"

namespace engine {

// Finds where a world-space ray first enters a box or a sphere. The box test moves the ray into
// local space and clips it against three pairs of faces; the sphere test solves a quadratic in
// world space. Both rely on a unit-length direction and write hit only after the last check, so a
// miss leaves it untouched.
bool BoxCollider::raycast(const Ray& ray, float max_distance, RaycastHit& hit) const {
  const Transform& t = transform();
  const Mat4& to_world = t.local_to_world();
  // A collapsed scale (an object shrunk to nothing) has no surface to hit.
  if (std::abs(glm::determinant(glm::mat3(to_world))) < 1e-12f) return false;
  const Mat4& to_local = t.world_to_local();
  // In local space the box is axis-aligned; the ray parameter stays the world distance
  // because the mapping is affine and the world direction has unit length.
  const Vec3 o = Vec3(to_local * Vec4(ray.origin, 1.f));
  // Must not be renormalised: with x scale 2, a ray from x = -5 along +x gets o = -2.5, d = 0.5
  // and meets the unit box at (-0.5 + 2.5) / 0.5 = 4, the world distance.
  const Vec3 d = Vec3(to_local * Vec4(ray.direction, 0.f));
  const Vec3 lo = centre - size * 0.5f;
  const Vec3 hi = centre + size * 0.5f;
  float t_enter = -std::numeric_limits<float>::infinity();
  float t_exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these two faces: the ray misses outright or this axis sets no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i];
    float t1 = (hi[i] - o[i]) / d[i];
    // The low face points towards -axis; a swap means the ray enters by the high face.
    float s = -1.f;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.f;
    }
    if (t0 > t_enter) {
      t_enter = t0;
      axis = i;
      sign = s;
    }
    t_exit = std::min(t_exit, t1);
    if (t_enter > t_exit) return false;
  }
  if (axis < 0 || t_enter < 0.f || t_enter > max_distance) return false;
  Vec3 n_local(0.f);
  n_local[axis] = sign;
  hit.distance = t_enter;
  hit.point = ray.point_at(t_enter);
  // Under uneven scale normals need the inverse transpose of local-to-world; to_local is already
  // that inverse.
  hit.normal = glm::normalize(glm::transpose(glm::mat3(to_local)) * n_local);
  return true;
}

void BoxCollider::load(const Fields& f) {
  Component::load(f);
  f.read("centre", centre);
  f.read("size", size);
}

bool SphereCollider::raycast(const Ray& ray, float max_distance, RaycastHit& hit) const {
  const Transform& t = transform();
  const Vec3 c = t.transform_point(centre);
  const Vec3 s = glm::abs(t.lossy_scale());
  const float r = radius * std::max({s.x, s.y, s.z});
  if (r <= 0.f) return false;
  const Vec3 oc = ray.origin - c;
  const float b = glm::dot(oc, ray.direction);
  const float cc = glm::dot(oc, oc) - r * r;
  if (cc < 0.f) return false;  // starts inside
  const float disc = b * b - cc;
  if (disc < 0.f) return false;
  // The nearer root. From z = -5 along +z at a unit sphere in the origin: b = -5, cc = 24, disc =
  // 1, dist = 4.
  const float dist = -b - std::sqrt(disc);
  if (dist < 0.f || dist > max_distance) return false;
  hit.distance = dist;
  hit.point = ray.point_at(dist);
  hit.normal = (hit.point - c) / r;
  return true;
}

void SphereCollider::load(const Fields& f) {
  Component::load(f);
  f.read("centre", centre);
  f.read("radius", radius);
}

}  // namespace engine
