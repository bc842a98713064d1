// Time, sequences, completions and kills of the tween manager.
#include "engine/tween/tween_timeline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_values.h"

namespace engine {

using tween_detail::apply_values;
using tween_detail::kEndEpsilon;
using tween_detail::kNone;
using tween_detail::Record;
using tween_detail::reset_shake;
using tween_detail::start_values;

bool TweenManager::Impl::advance(std::uint32_t i, double t, bool to_end) {
  Record& r = rec(i);
  if (r.linked && !r.link.alive()) {
    // Its object is gone: the whole tween dies without completing.
    std::uint32_t root = i;
    while (rec(root).parent != kNone) root = rec(root).parent;
    mark_dead(root);
    return false;
  }
  if (to_end) {
    if (r.plays < 0) r.plays = r.play + 1;
    t = std::max(t, r.span());
  }
  r.time = t;
  const double local = t - r.delay;
  if (local < 0.0) return false;
  if (r.kind == Record::Kind::Sequence) return advance_sequence(i, local);
  if (!r.started) start_values(r);
  if (r.kind == Record::Kind::Callback) return true;
  const double total = r.duration * r.plays;
  const bool finished = r.duration <= 0.0 || (r.plays > 0 && local >= total - kEndEpsilon);
  float p = 1.0f;
  if (finished) {
    r.play = std::max(0, (r.plays > 0 ? r.plays : r.play + 1) - 1);
  } else {
    const int play = static_cast<int>(std::floor(local / r.duration));
    if (play != r.play) {
      r.play = play;
      if (r.kind == Record::Kind::Shake) reset_shake(r);
    }
    p = static_cast<float>((local - r.duration * play) / r.duration);
  }
  const bool backward = r.loop_type == LoopType::Yoyo && (r.play % 2) == 1;
  apply_values(r, ease(r.ease, backward ? 1.0f - p : p));
  return finished;
}

// Rewinds the parts of a sequence for its next play.
void TweenManager::Impl::rewind(std::uint32_t i) {
  Record& r = rec(i);
  r.cursor = 0.0;
  for (std::uint32_t c = r.first_child; c != kNone; c = rec(c).next_sibling) {
    Record& ch = rec(c);
    ch.done = false;
    ch.time = 0.0;
    ch.play = 0;
    if (ch.kind == Record::Kind::Shake && ch.started) reset_shake(ch);
    if (ch.kind == Record::Kind::Sequence) {
      ch.play = 0;
      rewind(c);
    }
  }
}

// Runs the parts of sequence i up to time T of its current play, one timeline
// boundary (a part's start or end) after the other, so that everything happens in
// time order. False when the sequence was killed on the way.
bool TweenManager::Impl::run_parts(std::uint32_t i, double T) {
  const std::uint32_t gen = rec(i).generation;
  auto still = [&] { return rec(i).generation == gen && alive(i); };
  double cur = rec(i).cursor;
  bool first = true;
  while (first || cur < T) {
    first = false;
    double next = T;
    for (std::uint32_t c = rec(i).first_child; c != kNone; c = rec(c).next_sibling) {
      const Record& ch = rec(c);
      if (ch.done) continue;
      const double s = ch.start_at;
      const double e = ch.start_at + ch.span();
      if (s > cur && s < next) next = s;
      if (e > cur && e < next) next = e;
    }
    for (std::uint32_t c = rec(i).first_child; c != kNone; c = rec(c).next_sibling) {
      Record& ch = rec(c);
      if (ch.done || ch.start_at > next) continue;
      const bool fin = advance(c, next - ch.start_at, false);
      if (!still()) return false;
      if (fin) {
        ch.done = true;
        fire(c);
        if (!still()) return false;
      }
    }
    cur = next;
    rec(i).cursor = cur;
  }
  return true;
}

bool TweenManager::Impl::advance_sequence(std::uint32_t i, double local) {
  Record& r = rec(i);
  r.started = r.sealed = true;
  if (r.duration <= 0.0) return run_parts(i, 0.0);
  const double total = r.duration * r.plays;
  const bool finished = r.plays > 0 && local >= total - kEndEpsilon;
  const int target_play = finished ? r.plays - 1 : static_cast<int>(std::floor(local / r.duration));
  // A frame that crosses the end of a play first finishes that play.
  for (int guard = 0; rec(i).play < target_play && guard < 10000; ++guard) {
    if (!run_parts(i, r.duration)) return false;
    rewind(i);
    ++rec(i).play;
  }
  rec(i).play = std::max(rec(i).play, target_play);
  const double in_play = finished ? r.duration : local - r.duration * rec(i).play;
  if (!run_parts(i, in_play)) return false;
  return finished;
}

// Runs the completion callback of i; the callback may replace itself or kill anything.
void TweenManager::Impl::fire(std::uint32_t i) {
  Record& r = rec(i);
  if (!r.on_complete) return;
  const std::uint32_t gen = r.generation;
  std::function<void()> cb = std::move(r.on_complete);
  r.on_complete = nullptr;
  cb();
  Record& again = rec(i);
  // Parts of a repeating sequence call their callback again on the next play.
  if (again.generation == gen && again.nested && again.state == Record::State::Alive && !again.on_complete)
    again.on_complete = std::move(cb);
}

// Steps a root to time t (or to its end) and finishes it when it is done.
void TweenManager::Impl::run_root(std::uint32_t i, double t, bool to_end) {
  Record& r = rec(i);
  const std::uint32_t gen = r.generation;
  r.busy = true;
  bool fin = advance(i, t, to_end);
  while (rec(i).generation == gen && alive(i) && rec(i).pending_complete) {
    rec(i).pending_complete = false;
    fin = advance(i, rec(i).time, true);
  }
  rec(i).busy = false;
  if (fin && rec(i).generation == gen && alive(i)) {
    mark_dead(i);
    fire(i);
  }
}

void TweenManager::Impl::kill(std::uint32_t i, bool complete) {
  Record& r = rec(i);
  if (r.state != Record::State::Alive) return;
  if (r.nested) {
    Log::warning("tween: a tween inside a sequence cannot be killed alone; kill the sequence");
    return;
  }
  if (!complete) {
    mark_dead(i);
    return;
  }
  if (r.busy) {
    // Killed with completion from inside its own step: finish once the step unwinds.
    r.pending_complete = true;
    return;
  }
  run_root(i, r.time, true);
  if (alive(i)) {
    mark_dead(i);
    fire(i);
  }
}

bool TweenManager::Impl::has_target(std::uint32_t i, const void* target) const {
  const Record& r = rec(i);
  if (r.target == target) return true;
  for (std::uint32_t c = r.first_child; c != kNone; c = rec(c).next_sibling)
    if (has_target(c, target)) return true;
  return false;
}

bool TweenManager::Impl::can_add(std::uint32_t seq, std::uint32_t gen) {
  Record* s = get(seq, gen);
  if (s == nullptr || s->state != Record::State::Alive) return false;
  if (s->sealed || s->started) {
    Log::error("tween: a sequence cannot change once it has started");
    return false;
  }
  return true;
}

bool TweenManager::Impl::add_part(std::uint32_t seq, std::uint32_t gen, const Tween& part, double at,
                                  bool join) {
  if (!can_add(seq, gen)) return false;
  Record* s = get(seq, gen);
  if (part.mgr_ != owner) {
    Log::error("tween: only a live tween of the same manager can join a sequence");
    return false;
  }
  Record* p = get(part.index_, part.generation_);
  if (p == nullptr || p->state != Record::State::Alive) {
    Log::error("tween: only a live tween of the same manager can join a sequence");
    return false;
  }
  if (p->nested || p->started || p->time > 0.0) {
    Log::error("tween: a tween that has started or belongs to a sequence cannot join one");
    return false;
  }
  for (std::uint32_t a = seq; a != kNone; a = rec(a).parent) {
    if (a == part.index_) {
      Log::error("tween: a sequence cannot contain itself");
      return false;
    }
  }
  if (p->plays < 0) {
    Log::warning("tween: a tween repeating forever plays once inside a sequence");
    p->plays = 1;
  }
  p->nested = true;
  p->unscaled = false;
  p->parent = seq;
  p->start_at = join ? s->last_start : at;
  s->last_start = p->start_at;
  s->duration = std::max(s->duration, p->start_at + p->span());
  // Keep the parts sorted by start time (stable: equal starts keep the order of adding).
  const std::uint32_t idx = part.index_;
  if (s->first_child == kNone || rec(s->first_child).start_at > p->start_at) {
    p->next_sibling = s->first_child;
    s->first_child = idx;
    return true;
  }
  std::uint32_t c = s->first_child;
  while (rec(c).next_sibling != kNone && rec(rec(c).next_sibling).start_at <= p->start_at)
    c = rec(c).next_sibling;
  p->next_sibling = rec(c).next_sibling;
  rec(c).next_sibling = idx;
  return true;
}

}  // namespace engine
