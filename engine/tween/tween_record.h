// A tween's pooled record (internal to the tween manager): kind, state, timing, the value it
// drives and its place in a sequence. Every kind of tween uses the same record, so the pool
// reuses them across kinds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/catmull_rom.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween_detail {

constexpr std::uint32_t kNone = 0xffffffffu;
constexpr std::size_t kChunk = 256;
// Frame times summed in float fall a hair short of the exact total; a tween due within
// this much of its end ends in that frame rather than the next one.
constexpr double kEndEpsilon = 1e-5;

template <class T>
struct Access {
  TweenGetter<T> get;
  TweenSetter<T> set;
};

struct Record {
  enum class Kind : std::uint8_t { None, Value, Rotation, Path, Shake, Interval, Callback, Sequence };
  enum class State : std::uint8_t { Free, Alive, Dead };

  std::uint32_t generation = 1;
  State state = State::Free;
  Kind kind = Kind::None;
  bool started = false;
  bool unscaled = false;
  bool nested = false;
  bool done = false;  // nested: its part of the parent's current play is over
  bool sealed = false;
  bool has_from = false;
  bool busy = false;
  bool pending_complete = false;
  Ease ease = kDefaultEase;
  LoopType loop_type = LoopType::Restart;
  int plays = 1;
  int play = 0;
  double duration = 0.0;
  double delay = 0.0;
  double time = 0.0;      // since creation, delay included
  double start_at = 0.0;  // nested: where it sits on the parent's timeline
  double cursor = 0.0;    // sequence: how far into the current play its parts have been run
  double last_start = 0.0;
  std::uint32_t parent = kNone;
  std::uint32_t first_child = kNone;
  std::uint32_t next_sibling = kNone;
  const void* target = nullptr;
  ObjectRef link;
  bool linked = false;
  Vec4 from{0.0f};
  Vec4 to{0.0f};
  std::variant<std::monostate, Access<float>, Access<Vec2>, Access<Vec3>, Access<Vec4>, Access<Quat>> access;
  std::function<void()> on_complete;
  // Path moves.
  std::vector<Vec3> waypoints;
  CatmullRomPath curve;
  int subdivisions = 10;
  // Shakes.
  ShakeSettings shake;
  std::uint64_t rng = 1;
  int segment = 0;
  Vec3 seg_from{0.0f};
  Vec3 seg_to{0.0f};
  Vec3 dir{1.0f, 0.0f, 0.0f};

  double span() const { return delay + duration * std::max(1, plays); }
};

}  // namespace engine::tween_detail
