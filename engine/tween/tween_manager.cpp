// The tween manager's public face: creating each kind of tween, the per-frame step, kills.
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_timeline.h"
#include "engine/tween/tween_values.h"

namespace engine {

using tween_detail::Access;
using tween_detail::pack;
using tween_detail::Record;

// Creates tween records in a pool, advances the root ones once a frame and kills them singly or by
// target. Each factory method allocates a record, fills in its kind, accessors, end value and
// duration, and returns a handle carrying the record's index and generation; values first move in
// a later step. Scalars, vectors and quaternions all share a Vec4 form, with unused components at
// zero. Stepping, killing and counting walk one active list and pass over dead records and parts
// of sequences, which their sequence drives. The owner pointer set here gives the implementation a
// way back to its manager.
TweenManager::TweenManager() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }
// Defined here because unique_ptr needs the complete Impl type to delete it, and the header only
// declares it.
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::global() {
  // Never destroyed: components' destroy hooks may still kill tweens during exit.
  static TweenManager* manager = new TweenManager();
  return *manager;
}

void TweenManager::step(float dt, float unscaled_dt) {
  Impl& m = *impl_;
  // A callback run by a step may call step again; a nested pass would advance tweens twice in one
  // frame.
  if (m.stepping) {
    Log::error("tween: step called from inside a step; ignored");
    return;
  }
  m.stepping = true;
  // Negative frame times count as 0, so a tween's clock does not run backwards.
  const double scaled = std::max(0.0f, dt);
  const double unscaled = std::max(0.0f, unscaled_dt);
  const std::size_t n = m.active.size();  // tweens started during this step wait for the next
  for (std::size_t k = 0; k < n; ++k) {
    // Fetched by index on each pass, because callbacks may start tweens and grow the list, which
    // would invalidate iterators.
    const std::uint32_t i = m.active[k];
    Record& r = m.rec(i);
    // Checked at its turn and not up front, since a callback of an earlier tween may have killed
    // this one.
    if (r.state != Record::State::Alive || r.nested) continue;
    // Passes the new absolute time, not the frame's share: a tween at 0.5 with a frame of 0.25 is
    // run to 0.75.
    m.run_root(i, r.time + (r.unscaled ? unscaled : scaled), false);
  }
  m.stepping = false;
  // Dead entries are removed only after the loop, as removing them earlier would shift the
  // positions it is walking.
  m.compact();
}

Tween TweenManager::to(TweenSetter<float> setter, float from, float to, float duration, const void* target) {
  Impl& m = *impl_;
  const std::uint32_t i = m.alloc(Record::Kind::Value, target);
  Record& r = m.rec(i);
  // There is no getter to ask for a start value, so the start is stored now and flagged as known.
  // The other overloads leave it to be read when the tween starts.
  r.access.emplace<Access<float>>(Access<float>{nullptr, std::move(setter)});
  r.has_from = true;
  r.from = Vec4(from, 0.0f, 0.0f, 0.0f);
  r.to = Vec4(to, 0.0f, 0.0f, 0.0f);
  r.duration = std::max(0.0f, duration);
  return Tween(this, i, r.generation);
}

Tween TweenManager::to(const void* target, TweenGetter<float> get, TweenSetter<float> set, float to,
                       float duration) {
  const std::uint32_t i = impl_->add_value(Record::Kind::Value, target, std::move(get), std::move(set),
                                           Vec4(to, 0.0f, 0.0f, 0.0f), duration);
  return Tween(this, i, impl_->rec(i).generation);
}

Tween TweenManager::to(const void* target, TweenGetter<Vec2> get, TweenSetter<Vec2> set, Vec2 to,
                       float duration) {
  // Padded to four components: (3, 4) is stored as (3, 4, 0, 0).
  const std::uint32_t i = impl_->add_value(Record::Kind::Value, target, std::move(get), std::move(set),
                                           Vec4(to, 0.0f, 0.0f), duration);
  return Tween(this, i, impl_->rec(i).generation);
}

Tween TweenManager::to(const void* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 to,
                       float duration) {
  const std::uint32_t i =
      impl_->add_value(Record::Kind::Value, target, std::move(get), std::move(set), Vec4(to, 0.0f), duration);
  return Tween(this, i, impl_->rec(i).generation);
}

Tween TweenManager::to(const void* target, TweenGetter<Vec4> get, TweenSetter<Vec4> set, Vec4 to,
                       float duration) {
  const std::uint32_t i =
      impl_->add_value(Record::Kind::Value, target, std::move(get), std::move(set), to, duration);
  return Tween(this, i, impl_->rec(i).generation);
}

Tween TweenManager::to(const void* target, TweenGetter<Quat> get, TweenSetter<Quat> set, Quat to,
                       float duration) {
  // Packed into a Vec4 like the others, but the Rotation kind sets it apart from a plain
  // four-component value.
  const std::uint32_t i =
      impl_->add_value(Record::Kind::Rotation, target, std::move(get), std::move(set), pack(to), duration);
  return Tween(this, i, impl_->rec(i).generation);
}

Tween TweenManager::path(const void* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set,
                         std::span<const Vec3> waypoints, float duration, int subdivisions) {
  Impl& m = *impl_;
  const std::uint32_t i = m.alloc(Record::Kind::Path, target);
  Record& r = m.rec(i);
  r.access.emplace<Access<Vec3>>(Access<Vec3>{std::move(get), std::move(set)});
  // The points are copied, so the caller's array need not outlive this call.
  r.waypoints.assign(waypoints.begin(), waypoints.end());
  r.subdivisions = std::max(1, subdivisions);
  r.duration = std::max(0.0f, duration);
  // Only a warning: the tween is still created with its full duration.
  if (waypoints.empty()) Log::warning("tween: path move without waypoints stays where it is");
  return Tween(this, i, r.generation);
}

Tween TweenManager::shake(const void* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, float duration,
                          const ShakeSettings& settings) {
  Impl& m = *impl_;
  const std::uint32_t i = m.alloc(Record::Kind::Shake, target);
  Record& r = m.rec(i);
  r.access.emplace<Access<Vec3>>(Access<Vec3>{std::move(get), std::move(set)});
  r.shake = settings;
  // Setting the lowest bit keeps the generator's state from being zero: a draw of 0 becomes 1.
  r.rng = Random::next_u64() | 1u;
  r.duration = std::max(0.0f, duration);
  return Tween(this, i, r.generation);
}

Sequence TweenManager::sequence() {
  Impl& m = *impl_;
  const std::uint32_t i = m.alloc(Record::Kind::Sequence, nullptr);
  return Sequence(this, i, m.rec(i).generation);
}

Tween TweenManager::delayed_call(float seconds, std::function<void()> callback) {
  Impl& m = *impl_;
  // An interval changes no value and only lets time pass. Killing the handle cancels the call,
  // while killing it with complete set runs the callback early.
  const std::uint32_t i = m.alloc(Record::Kind::Interval, nullptr);
  Record& r = m.rec(i);
  r.duration = std::max(0.0f, seconds);
  r.on_complete = std::move(callback);
  return Tween(this, i, r.generation);
}

int TweenManager::kill_target(const void* target, bool complete) {
  Impl& m = *impl_;
  // Sequences and delayed calls are created with a null target, so null must not be taken as a key
  // that matches them.
  if (target == nullptr) return 0;
  int killed = 0;
  const std::size_t n = m.active.size();
  // Completion callbacks may start tweens, and entries beyond the count taken at the start are
  // left alone. The second bound covers a list that becomes shorter during the kills.
  for (std::size_t k = 0; k < n && k < m.active.size(); ++k) {
    const std::uint32_t i = m.active[k];
    const Record& r = m.rec(i);
    // A sequence is tested as a whole and counted once, so one holding three tweens of this target
    // adds 1 to the result.
    if (r.state != Record::State::Alive || r.nested || !m.has_target(i, target)) continue;
    m.kill(i, complete);
    ++killed;
  }
  return killed;
}

void TweenManager::kill_all(bool complete) {
  Impl& m = *impl_;
  const std::size_t n = m.active.size();
  // Uses the same two bounds as kill_target, as completion callbacks may change the list here too.
  for (std::size_t k = 0; k < n && k < m.active.size(); ++k) {
    const std::uint32_t i = m.active[k];
    const Record& r = m.rec(i);
    if (r.state == Record::State::Alive && !r.nested) m.kill(i, complete);
  }
}

bool TweenManager::is_tweening(const void* target) const {
  const Impl& m = *impl_;
  for (const std::uint32_t i : m.active) {
    const Record& r = m.rec(i);
    if (r.state == Record::State::Alive && !r.nested && m.has_target(i, target)) return true;
  }
  return false;
}

int TweenManager::active_count() const {
  const Impl& m = *impl_;
  int n = 0;
  // The list's size would be too high, since it can also hold dead records awaiting removal and
  // parts of sequences.
  for (const std::uint32_t i : m.active) {
    const Record& r = m.rec(i);
    if (r.state == Record::State::Alive && !r.nested) ++n;
  }
  return n;
}

std::size_t TweenManager::pool_size() const { return impl_->capacity(); }

// Only ever grows the pool; a request at or below the current size does nothing.
void TweenManager::reserve(std::size_t records) {
  while (pool_size() < records) impl_->grow();
}

}  // namespace engine
