// Reading, interpolating and writing each kind of tweened value.
#include "engine/tween/tween_values.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace engine::tween_detail {

// Works out a tween's value at one moment and passes it to the tween's setter. Values of every
// type travel as a Vec4; quaternions sit in it as x, y, z, w although the Quat constructor takes w
// first. start_values has to run before apply_values, since it captures the start value and
// prepares the curve or the first shake segment. A shake also keeps its random state, direction
// and current segment in the record, so its walk only moves forward until reset_shake begins
// another.
Vec4 pack(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
Quat unpack(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

namespace {

Quat slerp_shortest(Quat a, Quat b, float t) {
  float d = glm::dot(a, b);
  // q and -q are the same rotation, so flipping b when the dot product is negative takes the
  // shorter arc.
  if (d < 0.0f) {
    b = -b;
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the weights below would divide by
  // it, so this case blends linearly and normalizes.
  if (d > 0.9995f)
    return glm::normalize(
        Quat(a.w + t * (b.w - a.w), a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)));
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return glm::normalize(
      Quat(wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z));
}

// The state must not be zero: shifts and xors would keep it at zero forever.
std::uint64_t next_random(std::uint64_t& s) {
  // xorshift64*: a private stream per shake so a shake replays the same with the same seed.
  s ^= s >> 12;
  s ^= s << 25;
  s ^= s >> 27;
  return s * 2685821657736338717ull;
}

float random01(std::uint64_t& s) {
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(next_random(s) >> 40) / static_cast<float>(1ull << 24);
}

Vec3 random_unit(std::uint64_t& s) {
  // A uniform height combined with a uniform angle spreads directions evenly over the sphere.
  const float z = random01(s) * 2.0f - 1.0f;
  const float a = random01(s) * 6.2831853f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(a), r * std::sin(a), z);
}

Vec4 read(Record& r) {
  return std::visit(
      [](auto& a) -> Vec4 {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, std::monostate>) {
          return Vec4(0.0f);
        } else {
          if (!a.get) return Vec4(0.0f);
          const auto v = a.get();
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, float>)
            return Vec4(v, 0.0f, 0.0f, 0.0f);
          else if constexpr (std::is_same_v<V, Vec2>)
            return Vec4(v, 0.0f, 0.0f);
          else if constexpr (std::is_same_v<V, Vec3>)
            return Vec4(v, 0.0f);
          else if constexpr (std::is_same_v<V, Vec4>)
            return v;
          else
            return pack(v);
        }
      },
      r.access);
}

void write(Record& r, const Vec4& v) {
  std::visit(
      [&v](auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (!std::is_same_v<A, std::monostate>) {
          if (!a.set) return;
          if constexpr (std::is_same_v<A, Access<float>>)
            a.set(v.x);
          else if constexpr (std::is_same_v<A, Access<Vec2>>)
            a.set(Vec2(v));
          else if constexpr (std::is_same_v<A, Access<Vec3>>)
            a.set(Vec3(v));
          else if constexpr (std::is_same_v<A, Access<Vec4>>)
            a.set(v);
          else
            a.set(unpack(v));
        }
      },
      r.access);
}

int shake_points(const Record& r) {
  // vibrato counts points per second: 10 over 0.55 s gives 5, and 10 over 0.1 s gives 1, raised to
  // 2. The cap is applied while n is still a double, so a huge product cannot overflow the int
  // cast.
  const double n = std::floor(static_cast<double>(std::max(0, r.shake.vibrato)) * r.duration);
  return std::max(2, static_cast<int>(std::min(n, 100000.0)));
}

Vec3 shake_point(Record& r, int k) {
  const int n = shake_points(r);
  // The last point is zero, so the shake settles back on its start value.
  if (k >= n - 1) return Vec3(0.0f);
  if (k == 0) {
    r.dir = random_unit(r.rng);
  } else {
    // Turn back and wander by up to `randomness` degrees from straight back.
    const Vec3 back = -r.dir;
    const float limit = std::clamp(r.shake.randomness, 0.0f, 180.0f) * 0.017453293f;
    const float angle = (random01(r.rng) * 2.0f - 1.0f) * limit;
    Vec3 axis = glm::cross(back, random_unit(r.rng));
    // A random vector almost parallel to back gives a cross product too short to normalize. Y is
    // tried next, and if back lies along Y as well, X is perpendicular to it.
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, Vec3(0.0f, 1.0f, 0.0f));
    if (glm::dot(axis, axis) < 1e-8f) axis = Vec3(1.0f, 0.0f, 0.0f);
    r.dir = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
  }
  // With n = 5 the factors for k = 0 to 3 are 1, 0.75, 0.5 and 0.25.
  const float fade = r.shake.fade_out ? 1.0f - static_cast<float>(k) / static_cast<float>(n - 1) : 1.0f;
  return r.dir * r.shake.strength * fade;
}

Vec3 shake_offset(Record& r, float p) {
  const int n = shake_points(r);
  const float pos = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(n);
  const int s = std::clamp(static_cast<int>(pos), 0, n - 1);
  // Skipped points are still drawn one by one, because each turns from the previous direction and
  // advances the random stream. With n = 5 and p = 0.5, pos is 2.5: segment 2, halfway from point
  // 1 to point 2.
  while (r.segment < s) {
    ++r.segment;
    r.seg_from = r.seg_to;
    r.seg_to = shake_point(r, r.segment);
  }
  const float frac = std::clamp(pos - static_cast<float>(r.segment), 0.0f, 1.0f);
  return glm::mix(r.seg_from, r.seg_to, frac);
}

}  // namespace

void reset_shake(Record& r) {
  // The random stream is not reseeded here, so a repeated play takes a new walk.
  r.segment = 0;
  r.seg_from = Vec3(0.0f);
  r.seg_to = shake_point(r, 0);
}

void start_values(Record& r) {
  r.started = true;
  switch (r.kind) {
    case Record::Kind::Value:
    case Record::Kind::Rotation:
      if (!r.has_from) r.from = read(r);
      break;
    case Record::Kind::Path:
      r.from = read(r);
      r.curve.build(Vec3(r.from), r.waypoints, r.subdivisions);
      break;
    case Record::Kind::Shake:
      r.from = read(r);
      reset_shake(r);
      break;
    default:
      break;
  }
}

void apply_values(Record& r, float e) {
  switch (r.kind) {
    case Record::Kind::Value: {
      const Vec4 delta = r.to - r.from;
      Vec4 base = r.from;
      // Each play starts where the last one ended: from 2 to 5, play 2 runs from 8 to 11.
      if (r.loop_type == LoopType::Incremental) base += delta * static_cast<float>(r.play);
      write(r, base + delta * e);
      break;
    }
    case Record::Kind::Rotation:
      write(r, pack(slerp_shortest(unpack(r.from), unpack(r.to), e)));
      break;
    case Record::Kind::Path:
      // An overshooting ease is held at the ends of the path, whereas Value and Rotation run past
      // theirs.
      write(r, Vec4(r.curve.at(std::clamp(e, 0.0f, 1.0f)), 0.0f));
      break;
    case Record::Kind::Shake:
      write(r, Vec4(Vec3(r.from) + shake_offset(r, e), 0.0f));
      break;
    default:
      break;
  }
}

}  // namespace engine::tween_detail
