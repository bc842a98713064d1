// A Catmull-Rom curve through a list of points, sampled for an even speed along it.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Uniform Catmull-Rom segment between p1 (t = 0) and p2 (t = 1).
Vec3 catmull_rom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);

// The curve passes through every point; the ends get mirrored control points so the
// curve leaves the first point towards the second and arrives at the last from the one
// before. Rebuilding keeps the storage, so a reused path allocates nothing once warm.
class CatmullRomPath {
 public:
  // `first` is where the curve starts, then it runs through every waypoint in order.
  void build(const Vec3& first, std::span<const Vec3> waypoints, int subdivisions);
  void clear();

  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  int segment_count() const;
  // Point at parameter t in [0, 1] of segment i.
  Vec3 at_segment(int segment, float t) const;
  // Point at a distance along the curve (clamped to the ends); distances between samples
  // map to the curve parameter linearly, so every waypoint is met exactly.
  Vec3 at_distance(float distance) const;
  // Point at fraction f of the length.
  Vec3 at(float f) const { return at_distance(f * length()); }

 private:
  std::vector<Vec3> points_;    // start + waypoints
  std::vector<float> lengths_;  // cumulative length at each sample, lengths_[0] = 0
  int subdivisions_ = 1;
};

}  // namespace engine
