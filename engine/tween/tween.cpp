// The Tween and Sequence handles: settings and kills through the manager, checked against the
// record's generation so a stale handle does nothing.
#include "engine/tween/tween.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween_timeline.h"

namespace engine {

using tween_detail::kNone;
using tween_detail::Record;

// Resolves a handle to its pooled record by index and generation, and gives up quietly when there
// is no manager or the generation no longer matches. Setters also require the record to be alive,
// and some refuse once it has started, been sealed or joined a sequence, so settings belong before
// the first step. Sequence calls place tweens, pauses and callbacks as child records with a start
// time on the sequence's own timeline. An alive record that is already marked done counts as
// inactive.
bool Tween::is_active() const {
  if (mgr_ == nullptr) return false;
  const auto* r = mgr_->impl_->get(index_, generation_);
  return r != nullptr && r->state == Record::State::Alive && !r->done;
}

Tween& Tween::set_ease(Ease e) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r == nullptr || r->state != Record::State::Alive) return *this;
  if (r->kind == Record::Kind::Sequence) {
    Log::warning("tween: a sequence runs its parts on linear time; ease its parts instead");
    return *this;
  }
  r->ease = e;
  return *this;
}

Tween& Tween::set_delay(float seconds) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r == nullptr || r->state != Record::State::Alive) return *this;
  // Any one of these flags blocks the change, and the record keeps the delay it had.
  if (r->nested || r->started || r->sealed) {
    Log::warning("tween: delay must be set before the tween starts or joins a sequence");
    return *this;
  }
  // Negative delays become 0. With 0.0f as the first argument, std::max also turns a NaN into 0.
  r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::set_loops(int plays, LoopType type) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r == nullptr || r->state != Record::State::Alive) return *this;
  if (r->nested || r->sealed) {
    Log::warning("tween: loops must be set before the tween joins a sequence or starts");
    return *this;
  }
  // Only -1 and positive counts pass: 0 and -3 both become 1, while -1 stays endless.
  if (plays == 0 || plays < -1) {
    Log::warning("tween: loop count " + std::to_string(plays) + " is not valid; playing once");
    plays = 1;
  }
  // Checked after the count, so both corrections can apply in one call: a sequence given 0 plays
  // and Yoyo logs two warnings and plays once with Restart.
  if (r->kind == Record::Kind::Sequence && type != LoopType::Restart) {
    Log::warning("tween: sequences loop by restarting");
    type = LoopType::Restart;
  }
  r->plays = plays;
  r->loop_type = type;
  return *this;
}

Tween& Tween::set_unscaled(bool unscaled) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  // May change while the tween runs, since the manager reads the flag at each step; time already
  // elapsed is kept. Parts of a sequence are skipped without a warning.
  if (r != nullptr && r->state == Record::State::Alive && !r->nested) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::set_target(const void* target) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  // Unlike set_unscaled, this also works on a tween that is already part of a sequence.
  if (r != nullptr && r->state == Record::State::Alive) r->target = target;
  return *this;
}

Tween& Tween::set_link(const GameObject& object) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r != nullptr && r->state == Record::State::Alive) {
    // A record holds one link, so a second call replaces the first.
    r->link = ObjectRef(&object);
    r->linked = true;
  }
  return *this;
}

Tween& Tween::on_complete(std::function<void()> callback) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  // There is a single callback slot, so a second call replaces the first. A delayed call keeps its
  // function in the same slot, so setting this on its handle replaces the delayed function.
  if (r != nullptr && r->state == Record::State::Alive) r->on_complete = std::move(callback);
  return *this;
}

void Tween::kill(bool complete) {
  if (mgr_ == nullptr) return;
  // Only the generation is checked here; the record's state is left to the manager's kill.
  if (mgr_->impl_->get(index_, generation_) == nullptr) return;
  mgr_->impl_->kill(index_, complete);
}

float Tween::duration() const {
  if (mgr_ == nullptr) return 0.0f;
  const auto* r = mgr_->impl_->get(index_, generation_);
  return r == nullptr || r->state != Record::State::Alive ? 0.0f : static_cast<float>(r->duration);
}

float Tween::elapsed() const {
  if (mgr_ == nullptr) return 0.0f;
  const auto* r = mgr_->impl_->get(index_, generation_);
  return r == nullptr || r->state != Record::State::Alive ? 0.0f : static_cast<float>(r->time);
}

const void* Tween::target() const {
  if (mgr_ == nullptr) return nullptr;
  const auto* r = mgr_->impl_->get(index_, generation_);
  // Needs only a matching generation, so the target can still be read from a record that is no
  // longer alive.
  return r == nullptr ? nullptr : r->target;
}

// ---- Sequence -------------------------------------------------------------------------

Sequence& Sequence::append(Tween t) {
  if (mgr_ == nullptr) return *this;
  auto* s = mgr_->impl_->get(index_, generation_);
  if (s == nullptr) return *this;
  // The sequence's current length is the start time: a tween appended to a 2 second sequence
  // starts at 2.
  mgr_->impl_->add_part(index_, generation_, t, s->duration);
  return *this;
}

Sequence& Sequence::join(Tween t) {
  if (mgr_ == nullptr) return *this;
  // The 0.0 is not the start time; the last argument asks for the start of the most recently
  // placed part instead.
  mgr_->impl_->add_part(index_, generation_, t, 0.0, true);
  return *this;
}

Sequence& Sequence::insert(float at, Tween t) {
  if (mgr_ == nullptr) return *this;
  mgr_->impl_->add_part(index_, generation_, t, std::max(0.0f, at));
  return *this;
}

Sequence& Sequence::append_interval(float seconds) {
  if (mgr_ == nullptr) return *this;
  auto* s = mgr_->impl_->get(index_, generation_);
  if (s == nullptr) return *this;
  auto& m = *mgr_->impl_;
  // Asked before allocating, so a refused call takes no record from the pool. The sequence record
  // is used again after the allocation, so records must keep their address when the pool grows.
  if (!m.can_add(index_, generation_)) return *this;
  const std::uint32_t i = m.alloc(Record::Kind::Interval, nullptr);
  m.rec(i).duration = std::max(0.0f, seconds);
  // If the sequence refuses the part, the new record must be marked dead, or it would run as a
  // root tween of its own.
  if (!m.add_part(index_, generation_, Tween(mgr_, i, m.rec(i).generation), s->duration)) m.mark_dead(i);
  return *this;
}

Sequence& Sequence::prepend_interval(float seconds) {
  if (mgr_ == nullptr) return *this;
  auto& m = *mgr_->impl_;
  auto* s = m.get(index_, generation_);
  if (s == nullptr || s->state != Record::State::Alive) return *this;
  if (s->sealed || s->started) {
    Log::error("tween: a sequence cannot change once it has started");
    return *this;
  }
  const double d = std::max(0.0f, seconds);
  // Shifts the existing parts instead of adding a record. With parts at 0 and 2, a length of 3 and
  // 1 second prepended, the parts move to 1 and 3 and the length becomes 4. The last start shifts
  // too, so a later join still lines up with the same part.
  for (std::uint32_t c = s->first_child; c != kNone; c = m.rec(c).next_sibling) m.rec(c).start_at += d;
  s->last_start += d;
  s->duration += d;
  return *this;
}

Sequence& Sequence::append_callback(std::function<void()> callback) {
  if (mgr_ == nullptr) return *this;
  auto* s = mgr_->impl_->get(index_, generation_);
  if (s == nullptr) return *this;
  return insert_callback(static_cast<float>(s->duration), std::move(callback));
}

Sequence& Sequence::insert_callback(float at, std::function<void()> callback) {
  if (mgr_ == nullptr) return *this;
  auto& m = *mgr_->impl_;
  auto* s = m.get(index_, generation_);
  if (s == nullptr || !m.can_add(index_, generation_)) return *this;
  const std::uint32_t i = m.alloc(Record::Kind::Callback, nullptr);
  // The function sits in the child's completion slot, so a callback is a part like any other on
  // the timeline.
  m.rec(i).on_complete = std::move(callback);
  if (!m.add_part(index_, generation_, Tween(mgr_, i, m.rec(i).generation), std::max(0.0f, at)))
    m.mark_dead(i);
  return *this;
}

}  // namespace engine
