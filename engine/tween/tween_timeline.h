// The tween manager's engine (internal): moves records through time, runs a sequence's parts
// in timeline order, fires completions and kills, over the pool of records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_pool.h"

namespace engine {

struct TweenManager::Impl : tween_detail::TweenPool {
  using Record = tween_detail::Record;

  TweenManager* owner = nullptr;
  bool stepping = false;

  // Moves record i to time t (since its creation, delay included); to_end runs it to the
  // end of its last play (the current one when it repeats forever). True when finished.
  // Callbacks may kill anything on the way; callers check the state afterwards.
  bool advance(std::uint32_t i, double t, bool to_end);
  // Rewinds the parts of a sequence for its next play.
  void rewind(std::uint32_t i);
  // Runs the parts of sequence i up to time T of its current play, one timeline boundary (a
  // part's start or end) after the other, so that everything happens in time order. False
  // when the sequence was killed on the way.
  bool run_parts(std::uint32_t i, double T);
  // The sequence part of advance, at `local` time past its delay (already clamped).
  bool advance_sequence(std::uint32_t i, double local);
  // Runs the completion callback of i; the callback may replace itself or kill anything.
  void fire(std::uint32_t i);
  // Steps a root to time t (or to its end) and finishes it when it is done.
  void run_root(std::uint32_t i, double t, bool to_end);
  void kill(std::uint32_t i, bool complete);
  bool has_target(std::uint32_t i, const void* target) const;

  // A new value or rotation tween through get and set towards `to` (packed in a Vec4).
  template <class T>
  std::uint32_t add_value(Record::Kind kind, const void* target, TweenGetter<T> get, TweenSetter<T> set,
                          Vec4 to, float duration) {
    const std::uint32_t i = alloc(kind, target);
    Record& r = rec(i);
    r.access.emplace<tween_detail::Access<T>>(tween_detail::Access<T>{std::move(get), std::move(set)});
    r.to = to;
    r.duration = std::max(0.0f, duration);
    return i;
  }

  // Sequence building: whether seq may still change, and adding a part at a time.
  bool can_add(std::uint32_t seq, std::uint32_t gen);
  bool add_part(std::uint32_t seq, std::uint32_t gen, const Tween& part, double at, bool join = false);
};

}  // namespace engine
