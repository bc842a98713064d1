// Owns every tween: pooled records, one step per frame, kills by handle and by target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

// Settings of a position shake (offsets around the position the shake starts from).
struct ShakeSettings {
  Vec3 strength{1.0f, 1.0f, 1.0f};  // largest offset per axis
  int vibrato = 10;                 // shake points over the whole duration
  float randomness = 90.0f;         // degrees a shake may turn from the opposite of the last
  bool fade_out = true;             // offsets shrink to zero towards the end
};

// Steps all tweens once a frame (`step` is called by the frame loop after scene
// components and windows tick). Records are pooled and reused, so once the pool is warm
// neither stepping nor starting tweens allocates — as long as callbacks, getters and
// setters capture no more than two pointers (std::function keeps those inline).
//
// Start values are read through the getter when a tween starts (after its delay, or
// when its sequence reaches it), so chained moves of one property continue smoothly.
// Tweens started inside a completion callback run from the next step on.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The game's manager, stepped by the frame loop.
  static TweenManager& global();

  // dt drives scaled tweens, unscaled_dt those with set_unscaled().
  void step(float dt, float unscaled_dt);

  // Float tween from a fixed start value through a setter (no getter needed).
  Tween to(TweenSetter<float> setter, float from, float to, float duration, const void* target = nullptr);

  // Generic tweens of a property read by getter, written by setter, keyed by target.
  Tween to(const void* target, TweenGetter<float> get, TweenSetter<float> set, float to, float duration);
  Tween to(const void* target, TweenGetter<Vec2> get, TweenSetter<Vec2> set, Vec2 to, float duration);
  Tween to(const void* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 to, float duration);
  Tween to(const void* target, TweenGetter<Vec4> get, TweenSetter<Vec4> set, Vec4 to, float duration);
  // Rotation the shortest way (spherical interpolation on the nearer hemisphere).
  Tween to(const void* target, TweenGetter<Quat> get, TweenSetter<Quat> set, Quat to, float duration);

  // Moves a point through the waypoints on a Catmull-Rom curve that starts at the value
  // the getter gives when the tween starts; `subdivisions` samples per segment give the
  // curve its length, and the point moves at an even speed along it.
  Tween path(const void* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set,
             std::span<const Vec3> waypoints, float duration, int subdivisions = 10);

  // Shakes a point around the value it has when the shake starts, and puts it back there.
  Tween shake(const void* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, float duration,
              const ShakeSettings& settings);

  // An empty timeline to fill with append / join / insert.
  Sequence sequence();

  // A callback after a delay (an empty tween with a completion callback).
  Tween delayed_call(float seconds, std::function<void()> callback);

  // Kills every tween whose target is `target`, and every sequence holding such a tween
  // (a part of a sequence cannot stop alone; stopping the whole sequence keeps anything
  // from touching a target that is going away). Returns how many were killed.
  int kill_target(const void* target, bool complete = false);
  void kill_all(bool complete = false);

  bool is_tweening(const void* target) const;
  // Root tweens and sequences alive (parts of sequences are not counted).
  int active_count() const;
  // Records the pool holds (alive or idle): a warm pool stops growing.
  std::size_t pool_size() const;
  // Pre-warms the pool so the first frames allocate nothing either.
  void reserve(std::size_t records);

 private:
  friend class Tween;
  friend class Sequence;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
