// Catmull-Rom curve sampling for path moves.
#include "engine/tween/catmull_rom.h"

#include <algorithm>

namespace engine {

// Evaluates a smooth curve through points and lets callers move along it by distance. build()
// stores the points and walks the curve in short straight steps, recording the running length.
// at_distance() looks a distance up in that table, turns it into a segment and parameter, and
// at_segment() picks the control points and evaluates the polynomial. Until build() has run,
// sampling yields the zero vector.
Vec3 catmull_rom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void CatmullRomPath::clear() {
  points_.clear();
  lengths_.clear();
}

void CatmullRomPath::build(const Vec3& first, std::span<const Vec3> waypoints, int subdivisions) {
  clear();
  subdivisions_ = std::max(1, subdivisions);
  points_.push_back(first);
  points_.insert(points_.end(), waypoints.begin(), waypoints.end());
  // With this entry, step k of segment s sits at index s * subdivisions_ + k, the layout
  // at_distance relies on.
  lengths_.push_back(0.0f);
  const int segments = segment_count();
  Vec3 prev = first;
  float total = 0.0f;
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= subdivisions_; ++k) {
      const Vec3 p = at_segment(s, static_cast<float>(k) / static_cast<float>(subdivisions_));
      total += glm::length(p - prev);
      lengths_.push_back(total);
      prev = p;
    }
  }
}

int CatmullRomPath::segment_count() const {
  return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1;
}

Vec3 CatmullRomPath::at_segment(int segment, float t) const {
  if (points_.empty()) return Vec3(0.0f);
  const int n = static_cast<int>(points_.size());
  if (n == 1) return points_[0];
  segment = std::clamp(segment, 0, n - 2);
  const Vec3& p1 = points_[static_cast<std::size_t>(segment)];
  const Vec3& p2 = points_[static_cast<std::size_t>(segment + 1)];
  // With no earlier point, p2 is mirrored through p1: x values 0 and 4 give -4.
  const Vec3 p0 = segment > 0 ? points_[static_cast<std::size_t>(segment - 1)] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 2 < n ? points_[static_cast<std::size_t>(segment + 2)] : 2.0f * p2 - p1;
  if (t <= 0.0f) return p1;
  if (t >= 1.0f) return p2;
  return catmull_rom(p0, p1, p2, p3, t);
}

Vec3 CatmullRomPath::at_distance(float distance) const {
  if (points_.empty()) return Vec3(0.0f);
  if (lengths_.size() < 2) return points_.front();
  const float total = lengths_.back();
  // When all points coincide the length is 0, and this return avoids searching the table.
  if (distance <= 0.0f || total <= 0.0f) return distance > 0.0f ? points_.back() : points_.front();
  if (distance >= total) return points_.back();
  // First sample at or beyond the distance.
  const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
  // The search starts at entry 1, so j - 1 is valid.
  const std::size_t j = static_cast<std::size_t>(it - lengths_.begin());  // sample j-1 .. j
  const float a = lengths_[j - 1];
  const float b = lengths_[j];
  const float u = b > a ? (distance - a) / (b - a) : 1.0f;
  const std::size_t sample = j - 1;
  // With 4 subdivisions, j = 7 gives sample 6, hence segment 1, step 2; u = 0.5 then gives t = 2.5
  // / 4 = 0.625.
  const int segment = static_cast<int>(sample / static_cast<std::size_t>(subdivisions_));
  const int within = static_cast<int>(sample % static_cast<std::size_t>(subdivisions_));
  return at_segment(segment, (static_cast<float>(within) + u) / static_cast<float>(subdivisions_));
}

}  // namespace engine
