// Handles to running tweens and sequences; safe to keep after the tween has ended.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class TweenManager;
class GameObject;

// How a tween with more than one play repeats.
enum class LoopType {
  Restart,      // every play runs from the start value to the end value
  Yoyo,         // odd plays run backwards
  Incremental,  // every play continues from where the last one ended (values only)
};

// A handle, not an owner: copying it is free and a handle to a finished, killed or
// recycled tween simply answers is_active() == false and ignores every call (the record's
// generation counter no longer matches). All setters return *this for chaining and only
// take effect while the tween is alive.
class Tween {
 public:
  Tween() = default;

  // Running or waiting out its delay. False once completed or killed.
  bool is_active() const;

  Tween& set_ease(Ease e);
  // Seconds before the tween starts; the start value is read when the delay is over.
  Tween& set_delay(float seconds);
  // Number of plays; -1 repeats forever. 1 (one play) is the default.
  Tween& set_loops(int plays, LoopType type = LoopType::Restart);
  // Runs on unscaled frame time (not slowed by the time scale). Only root tweens and
  // sequences choose; a tween inside a sequence runs on its sequence's clock.
  Tween& set_unscaled(bool unscaled = true);
  // Key for kill-by-target; moves of a transform set it to the transform already.
  Tween& set_target(const void* target);
  // Ties the tween to a scene object: once the object is destroyed the tween dies
  // silently (no completion), so it never touches freed memory. Moves of a transform link
  // to its object already; other layers link their own moves.
  Tween& set_link(const GameObject& object);
  // Called once when the tween completes (also when killed with complete = true),
  // never when killed without completing. Starting or killing tweens inside it is safe.
  Tween& on_complete(std::function<void()> callback);

  // Stops the tween. With complete = true it jumps to its end state and its
  // completion callback runs (a sequence completes its children in time order first).
  void kill(bool complete = false);
  void complete() { kill(true); }

  float duration() const;  // one play, without the delay; 0 when not alive
  float elapsed() const;   // time since creation including the delay; 0 when not alive
  const void* target() const;

  bool operator==(const Tween& o) const = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager* mgr, std::uint32_t index, std::uint32_t generation)
      : mgr_(mgr), index_(index), generation_(generation) {}

  TweenManager* mgr_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks. Build it before its first step; a tween
// added to a sequence is owned by it (it no longer runs on its own and cannot be killed
// alone). Times are exact: a part ending mid-frame hands the rest of the frame on to what
// follows, and everything inside one frame happens in timeline order.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& append(Tween t);                  // after everything added so far
  Sequence& join(Tween t);                    // at the start of the last appended/inserted part
  Sequence& insert(float at, Tween t);        // at a fixed time
  Sequence& append_interval(float seconds);   // a pause at the end
  Sequence& prepend_interval(float seconds);  // shifts everything later
  Sequence& append_callback(std::function<void()> callback);
  Sequence& insert_callback(float at, std::function<void()> callback);

  // Chaining helpers that keep the Sequence type.
  Sequence& set_delay(float seconds) {
    Tween::set_delay(seconds);
    return *this;
  }
  Sequence& set_loops(int plays) {
    Tween::set_loops(plays);
    return *this;
  }
  Sequence& set_unscaled(bool unscaled = true) {
    Tween::set_unscaled(unscaled);
    return *this;
  }
  Sequence& set_target(const void* target) {
    Tween::set_target(target);
    return *this;
  }
  Sequence& on_complete(std::function<void()> cb) {
    Tween::on_complete(std::move(cb));
    return *this;
  }

 private:
  friend class TweenManager;
  Sequence(TweenManager* mgr, std::uint32_t index, std::uint32_t generation)
      : Tween(mgr, index, generation) {}
};

}  // namespace engine
