// Tween records, their pool, the per-frame step and kills.
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/catmull_rom.h"

namespace engine {
namespace {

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

Quat slerp_shortest(Quat a, Quat b, float t) {
  float d = glm::dot(a, b);
  if (d < 0.0f) {
    b = -b;
    d = -d;
  }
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

Vec4 pack(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
Quat unpack(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

std::uint64_t next_random(std::uint64_t& s) {
  // xorshift64*: a private stream per shake so a shake replays the same with the same seed.
  s ^= s >> 12;
  s ^= s << 25;
  s ^= s >> 27;
  return s * 2685821657736338717ull;
}

float random01(std::uint64_t& s) {
  return static_cast<float>(next_random(s) >> 40) / static_cast<float>(1ull << 24);
}

Vec3 random_unit(std::uint64_t& s) {
  const float z = random01(s) * 2.0f - 1.0f;
  const float a = random01(s) * 6.2831853f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(a), r * std::sin(a), z);
}

}  // namespace

struct TweenManager::Record {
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

struct TweenManager::Impl {
  TweenManager* owner = nullptr;
  std::vector<std::unique_ptr<Record[]>> chunks;
  std::vector<std::uint32_t> free_list;
  std::vector<std::uint32_t> active;  // roots, in creation order
  bool stepping = false;

  Record& rec(std::uint32_t i) { return chunks[i / kChunk][i % kChunk]; }
  const Record& rec(std::uint32_t i) const { return chunks[i / kChunk][i % kChunk]; }

  void grow() {
    const std::size_t base = chunks.size() * kChunk;
    chunks.push_back(std::make_unique<Record[]>(kChunk));
    free_list.reserve(base + kChunk);
    active.reserve(base + kChunk);
    for (std::size_t i = kChunk; i-- > 0;) free_list.push_back(static_cast<std::uint32_t>(base + i));
  }

  std::uint32_t alloc(Record::Kind kind, const void* target) {
    if (free_list.empty()) grow();
    const std::uint32_t i = free_list.back();
    free_list.pop_back();
    Record& r = rec(i);
    r.state = Record::State::Alive;
    r.kind = kind;
    r.target = target;
    active.push_back(i);
    return i;
  }

  void release(std::uint32_t i) {
    Record& r = rec(i);
    for (std::uint32_t c = r.first_child; c != kNone;) {
      const std::uint32_t next = rec(c).next_sibling;
      release(c);
      c = next;
    }
    const std::uint32_t gen = r.generation + 1;
    r.access.emplace<std::monostate>();
    r.on_complete = nullptr;
    r.waypoints.clear();
    r.curve.clear();
    r.kind = Record::Kind::None;
    r.started = r.unscaled = r.nested = r.done = r.sealed = r.has_from = false;
    r.busy = r.pending_complete = false;
    r.ease = kDefaultEase;
    r.loop_type = LoopType::Restart;
    r.plays = 1;
    r.play = 0;
    r.duration = r.delay = r.time = r.start_at = r.cursor = r.last_start = 0.0;
    r.parent = r.first_child = r.next_sibling = kNone;
    r.target = nullptr;
    r.link = ObjectRef();
    r.linked = false;
    r.from = r.to = Vec4(0.0f);
    r.shake = ShakeSettings{};
    r.segment = 0;
    r.generation = gen == 0 ? 1 : gen;
    r.state = Record::State::Free;
    free_list.push_back(i);
  }

  Record* get(std::uint32_t i, std::uint32_t gen) {
    if (i / kChunk >= chunks.size()) return nullptr;
    Record& r = rec(i);
    if (r.generation != gen || r.state == Record::State::Free) return nullptr;
    return &r;
  }

  void mark_dead(std::uint32_t i) {
    Record& r = rec(i);
    r.state = Record::State::Dead;
    for (std::uint32_t c = r.first_child; c != kNone; c = rec(c).next_sibling) mark_dead(c);
  }

  bool alive(std::uint32_t i) const { return rec(i).state == Record::State::Alive; }

  // ---- values -------------------------------------------------------------------------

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

  int shake_points(const Record& r) const {
    const double n = std::floor(static_cast<double>(std::max(0, r.shake.vibrato)) * r.duration);
    return std::max(2, static_cast<int>(std::min(n, 100000.0)));
  }

  Vec3 shake_point(Record& r, int k) {
    const int n = shake_points(r);
    if (k >= n - 1) return Vec3(0.0f);
    if (k == 0) {
      r.dir = random_unit(r.rng);
    } else {
      // Turn back and wander by up to `randomness` degrees from straight back.
      const Vec3 back = -r.dir;
      const float limit = std::clamp(r.shake.randomness, 0.0f, 180.0f) * 0.017453293f;
      const float angle = (random01(r.rng) * 2.0f - 1.0f) * limit;
      Vec3 axis = glm::cross(back, random_unit(r.rng));
      if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, Vec3(0.0f, 1.0f, 0.0f));
      if (glm::dot(axis, axis) < 1e-8f) axis = Vec3(1.0f, 0.0f, 0.0f);
      r.dir = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
    }
    const float fade = r.shake.fade_out ? 1.0f - static_cast<float>(k) / static_cast<float>(n - 1) : 1.0f;
    return r.dir * r.shake.strength * fade;
  }

  void reset_shake(Record& r) {
    r.segment = 0;
    r.seg_from = Vec3(0.0f);
    r.seg_to = shake_point(r, 0);
  }

  Vec3 shake_offset(Record& r, float p) {
    const int n = shake_points(r);
    const float pos = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(n);
    const int s = std::clamp(static_cast<int>(pos), 0, n - 1);
    while (r.segment < s) {
      ++r.segment;
      r.seg_from = r.seg_to;
      r.seg_to = shake_point(r, r.segment);
    }
    const float frac = std::clamp(pos - static_cast<float>(r.segment), 0.0f, 1.0f);
    return glm::mix(r.seg_from, r.seg_to, frac);
  }

  void begin(Record& r) {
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

  void apply(Record& r, float e) {
    switch (r.kind) {
      case Record::Kind::Value: {
        const Vec4 delta = r.to - r.from;
        Vec4 base = r.from;
        if (r.loop_type == LoopType::Incremental) base += delta * static_cast<float>(r.play);
        write(r, base + delta * e);
        break;
      }
      case Record::Kind::Rotation:
        write(r, pack(slerp_shortest(unpack(r.from), unpack(r.to), e)));
        break;
      case Record::Kind::Path:
        write(r, Vec4(r.curve.at(std::clamp(e, 0.0f, 1.0f)), 0.0f));
        break;
      case Record::Kind::Shake:
        write(r, Vec4(Vec3(r.from) + shake_offset(r, e), 0.0f));
        break;
      default:
        break;
    }
  }

  // ---- time ---------------------------------------------------------------------------

  // Moves record i to time t (since its creation, delay included); to_end runs it to the
  // end of its last play (the current one when it repeats forever). True when finished.
  // Callbacks may kill anything on the way; callers check the state afterwards.
  bool advance(std::uint32_t i, double t, bool to_end) {
    Record& r = rec(i);
    if (r.linked && !r.link.alive()) {
      // Its object is gone: the whole tween dies without completing.
      std::uint32_t root = i;
      while (rec(root).parent != kNone) root = rec(root).parent;
      mark_dead(root);
      return false;
    }
    if (r.kind == Record::Kind::Sequence) return advance_sequence(i, t, to_end);
    if (to_end) {
      if (r.plays < 0) r.plays = r.play + 1;
      t = std::max(t, r.span());
    }
    r.time = t;
    const double local = t - r.delay;
    if (local < 0.0) return false;
    if (!r.started) begin(r);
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
    apply(r, ease(r.ease, backward ? 1.0f - p : p));
    return finished;
  }

  // Rewinds the parts of a sequence for its next play.
  void rewind(std::uint32_t i) {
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
  bool run_parts(std::uint32_t i, double T) {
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

  bool advance_sequence(std::uint32_t i, double t, bool to_end) {
    Record& r = rec(i);
    if (to_end) {
      if (r.plays < 0) r.plays = r.play + 1;
      t = std::max(t, r.span());
    }
    r.time = t;
    const double local = t - r.delay;
    if (local < 0.0) return false;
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
  void fire(std::uint32_t i) {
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
  void run_root(std::uint32_t i, double t, bool to_end) {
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

  void kill(std::uint32_t i, bool complete) {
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

  bool has_target(std::uint32_t i, const void* target) const {
    const Record& r = rec(i);
    if (r.target == target) return true;
    for (std::uint32_t c = r.first_child; c != kNone; c = rec(c).next_sibling)
      if (has_target(c, target)) return true;
    return false;
  }

  void compact() {
    std::size_t out = 0;
    for (std::size_t k = 0; k < active.size(); ++k) {
      const std::uint32_t i = active[k];
      Record& r = rec(i);
      if (r.nested) continue;  // owned (and released) by its sequence
      if (r.state == Record::State::Dead) {
        release(i);
        continue;
      }
      active[out++] = i;
    }
    active.resize(out);
  }

  bool add_part(std::uint32_t seq, std::uint32_t gen, const Tween& part, double at, bool join = false);
  bool can_add(std::uint32_t seq, std::uint32_t gen);
};

// ---- TweenManager ---------------------------------------------------------------------

TweenManager::TweenManager() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::global() {
  // Never destroyed: components' destroy hooks may still kill tweens during exit.
  static TweenManager* manager = new TweenManager();
  return *manager;
}

void TweenManager::step(float dt, float unscaled_dt) {
  Impl& m = *impl_;
  if (m.stepping) {
    Log::error("tween: step called from inside a step; ignored");
    return;
  }
  m.stepping = true;
  const double scaled = std::max(0.0f, dt);
  const double unscaled = std::max(0.0f, unscaled_dt);
  const std::size_t n = m.active.size();  // tweens started during this step wait for the next
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t i = m.active[k];
    Record& r = m.rec(i);
    if (r.state != Record::State::Alive || r.nested) continue;
    m.run_root(i, r.time + (r.unscaled ? unscaled : scaled), false);
  }
  m.stepping = false;
  m.compact();
}

Tween TweenManager::to(TweenSetter<float> setter, float from, float to, float duration, const void* target) {
  Impl& m = *impl_;
  const std::uint32_t i = m.alloc(Record::Kind::Value, target);
  Record& r = m.rec(i);
  r.access.emplace<Access<float>>(Access<float>{nullptr, std::move(setter)});
  r.has_from = true;
  r.from = Vec4(from, 0.0f, 0.0f, 0.0f);
  r.to = Vec4(to, 0.0f, 0.0f, 0.0f);
  r.duration = std::max(0.0f, duration);
  return Tween(this, i, r.generation);
}

#define CURIO_TWEEN_VALUE(T, KIND, PACK)                                                                     \
  Tween TweenManager::to(const void* target, TweenGetter<T> get, TweenSetter<T> set, T to, float duration) { \
    Impl& m = *impl_;                                                                                        \
    const std::uint32_t i = m.alloc(Record::Kind::KIND, target);                                             \
    Record& r = m.rec(i);                                                                                    \
    r.access.emplace<Access<T>>(Access<T>{std::move(get), std::move(set)});                                  \
    r.to = PACK;                                                                                             \
    r.duration = std::max(0.0f, duration);                                                                   \
    return Tween(this, i, r.generation);                                                                     \
  }
CURIO_TWEEN_VALUE(float, Value, Vec4(to, 0.0f, 0.0f, 0.0f))
CURIO_TWEEN_VALUE(Vec2, Value, Vec4(to, 0.0f, 0.0f))
CURIO_TWEEN_VALUE(Vec3, Value, Vec4(to, 0.0f))
CURIO_TWEEN_VALUE(Vec4, Value, to)
CURIO_TWEEN_VALUE(Quat, Rotation, pack(to))
#undef CURIO_TWEEN_VALUE

Tween TweenManager::path(const void* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set,
                         std::span<const Vec3> waypoints, float duration, int subdivisions) {
  Impl& m = *impl_;
  const std::uint32_t i = m.alloc(Record::Kind::Path, target);
  Record& r = m.rec(i);
  r.access.emplace<Access<Vec3>>(Access<Vec3>{std::move(get), std::move(set)});
  r.waypoints.assign(waypoints.begin(), waypoints.end());
  r.subdivisions = std::max(1, subdivisions);
  r.duration = std::max(0.0f, duration);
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
  const std::uint32_t i = m.alloc(Record::Kind::Interval, nullptr);
  Record& r = m.rec(i);
  r.duration = std::max(0.0f, seconds);
  r.on_complete = std::move(callback);
  return Tween(this, i, r.generation);
}

int TweenManager::kill_target(const void* target, bool complete) {
  Impl& m = *impl_;
  if (target == nullptr) return 0;
  int killed = 0;
  const std::size_t n = m.active.size();
  for (std::size_t k = 0; k < n && k < m.active.size(); ++k) {
    const std::uint32_t i = m.active[k];
    const Record& r = m.rec(i);
    if (r.state != Record::State::Alive || r.nested || !m.has_target(i, target)) continue;
    m.kill(i, complete);
    ++killed;
  }
  return killed;
}

void TweenManager::kill_all(bool complete) {
  Impl& m = *impl_;
  const std::size_t n = m.active.size();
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
  for (const std::uint32_t i : m.active) {
    const Record& r = m.rec(i);
    if (r.state == Record::State::Alive && !r.nested) ++n;
  }
  return n;
}

std::size_t TweenManager::pool_size() const { return impl_->chunks.size() * kChunk; }

void TweenManager::reserve(std::size_t records) {
  while (pool_size() < records) impl_->grow();
}

// ---- Tween handle ---------------------------------------------------------------------

bool Tween::is_active() const {
  if (mgr_ == nullptr) return false;
  const auto* r = mgr_->impl_->get(index_, generation_);
  return r != nullptr && r->state == TweenManager::Record::State::Alive && !r->done;
}

Tween& Tween::set_ease(Ease e) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r == nullptr || r->state != TweenManager::Record::State::Alive) return *this;
  if (r->kind == TweenManager::Record::Kind::Sequence) {
    Log::warning("tween: a sequence runs its parts on linear time; ease its parts instead");
    return *this;
  }
  r->ease = e;
  return *this;
}

Tween& Tween::set_delay(float seconds) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r == nullptr || r->state != TweenManager::Record::State::Alive) return *this;
  if (r->nested || r->started || r->sealed) {
    Log::warning("tween: delay must be set before the tween starts or joins a sequence");
    return *this;
  }
  r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::set_loops(int plays, LoopType type) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r == nullptr || r->state != TweenManager::Record::State::Alive) return *this;
  if (r->nested || r->sealed) {
    Log::warning("tween: loops must be set before the tween joins a sequence or starts");
    return *this;
  }
  if (plays == 0 || plays < -1) {
    Log::warning("tween: loop count " + std::to_string(plays) + " is not valid; playing once");
    plays = 1;
  }
  if (r->kind == TweenManager::Record::Kind::Sequence && type != LoopType::Restart) {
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
  if (r != nullptr && r->state == TweenManager::Record::State::Alive && !r->nested) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::set_target(const void* target) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r != nullptr && r->state == TweenManager::Record::State::Alive) r->target = target;
  return *this;
}

Tween& Tween::set_link(const GameObject& object) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r != nullptr && r->state == TweenManager::Record::State::Alive) {
    r->link = ObjectRef(&object);
    r->linked = true;
  }
  return *this;
}

Tween& Tween::on_complete(std::function<void()> callback) {
  if (mgr_ == nullptr) return *this;
  auto* r = mgr_->impl_->get(index_, generation_);
  if (r != nullptr && r->state == TweenManager::Record::State::Alive) r->on_complete = std::move(callback);
  return *this;
}

void Tween::kill(bool complete) {
  if (mgr_ == nullptr) return;
  if (mgr_->impl_->get(index_, generation_) == nullptr) return;
  mgr_->impl_->kill(index_, complete);
}

float Tween::duration() const {
  if (mgr_ == nullptr) return 0.0f;
  const auto* r = mgr_->impl_->get(index_, generation_);
  return r == nullptr || r->state != TweenManager::Record::State::Alive ? 0.0f
                                                                        : static_cast<float>(r->duration);
}

float Tween::elapsed() const {
  if (mgr_ == nullptr) return 0.0f;
  const auto* r = mgr_->impl_->get(index_, generation_);
  return r == nullptr || r->state != TweenManager::Record::State::Alive ? 0.0f : static_cast<float>(r->time);
}

const void* Tween::target() const {
  if (mgr_ == nullptr) return nullptr;
  const auto* r = mgr_->impl_->get(index_, generation_);
  return r == nullptr ? nullptr : r->target;
}

// ---- Sequence -------------------------------------------------------------------------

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

Sequence& Sequence::append(Tween t) {
  if (mgr_ == nullptr) return *this;
  auto* s = mgr_->impl_->get(index_, generation_);
  if (s == nullptr) return *this;
  mgr_->impl_->add_part(index_, generation_, t, s->duration);
  return *this;
}

Sequence& Sequence::join(Tween t) {
  if (mgr_ == nullptr) return *this;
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
  if (!m.can_add(index_, generation_)) return *this;
  const std::uint32_t i = m.alloc(TweenManager::Record::Kind::Interval, nullptr);
  m.rec(i).duration = std::max(0.0f, seconds);
  if (!m.add_part(index_, generation_, Tween(mgr_, i, m.rec(i).generation), s->duration)) m.mark_dead(i);
  return *this;
}

Sequence& Sequence::prepend_interval(float seconds) {
  if (mgr_ == nullptr) return *this;
  auto& m = *mgr_->impl_;
  auto* s = m.get(index_, generation_);
  if (s == nullptr || s->state != TweenManager::Record::State::Alive) return *this;
  if (s->sealed || s->started) {
    Log::error("tween: a sequence cannot change once it has started");
    return *this;
  }
  const double d = std::max(0.0f, seconds);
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
  const std::uint32_t i = m.alloc(TweenManager::Record::Kind::Callback, nullptr);
  m.rec(i).on_complete = std::move(callback);
  if (!m.add_part(index_, generation_, Tween(mgr_, i, m.rec(i).generation), std::max(0.0f, at)))
    m.mark_dead(i);
  return *this;
}

}  // namespace engine
