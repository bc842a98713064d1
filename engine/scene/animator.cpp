// Keyframe clips played by trigger name.
#include "engine/scene/animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Expects keys sorted by time, which add_clip sees to. Times outside the keyed range take the
// nearest end key's value, and a track without keys gives the zero vector.
Vec3 sample(const std::vector<AnimKey>& keys, float t) {
  if (keys.empty()) return Vec3(0.f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two returns above leave t strictly between the first and
  // last key, so hi is never begin or end and hi - 1 is valid. With keys at 0, 1 and 3 and t =
  // 1.5, lo is the key at 1, hi the key at 3, and u = 0.5 / 2 = 0.25.
  auto hi =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float u = span > 0.f ? (t - lo->time) / span : 1.f;
  return glm::mix(lo->value, hi->value, u);
}

// Matching is exact and case-sensitive. On false, out keeps its old value and load rejects the
// whole clip.
bool parse_channel(std::string_view s, AnimChannel& out) {
  if (s == "position")
    out = AnimChannel::Position;
  else if (s == "euler")
    out = AnimChannel::Euler;
  else if (s == "scale")
    out = AnimChannel::Scale;
  else
    return false;
  return true;
}

}  // namespace

// clips_ and targets_ run in parallel, one entry per clip. A clip with a known name replaces the
// old one in place, so the index in current_ stays valid.
void Animator::add_clip(AnimClip c) {
  for (auto& track : c.tracks) {
    // Stable, so keys with equal times keep their authored order. Inside a track such a pair makes
    // a jump: the value heads for the first key and takes the second one's at that exact time.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  }
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == c.name) {
      clips_[i] = std::move(c);
      targets_[i].assign(clips_[i].tracks.size(), Ref<Transform>());
      // The replaced clip was playing, so it starts over from time 0, which also looks up the
      // objects of its new tracks.
      if (current_ == static_cast<int>(i)) play(current_);
      return;
    }
  }
  // Must come before the push_back below, which moves c and its tracks away.
  targets_.emplace_back(c.tracks.size(), Ref<Transform>());
  clips_.push_back(std::move(c));
}

// The pointer leads into clips_, so a later add_clip may leave it dangling or put another clip's
// data behind it.
const AnimClip* Animator::clip(std::string_view name) const {
  for (const auto& c : clips_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

bool Animator::set_trigger(std::string_view name) { return trigger(name, false); }

bool Animator::restart(std::string_view name) { return trigger(name, true); }

bool Animator::trigger(std::string_view name, bool from_start) {
  // Noted for on_resumed, which compares it with the last tick this component ran.
  trigger_tick_ = game_object().scene().tick_count();
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name != name) continue;
    const int index = static_cast<int>(i);
    // Only a looping clip keeps its phase here. A non-looping clip that is triggered again while
    // playing starts over.
    if (!from_start && index == current_ && clips_[i].loop) return true;
    play(index);
    return true;
  }
  Log::warning(fmt::format("Animator on '{}': unknown trigger '{}'", game_object().name(), name));
  return false;
}

const std::string& Animator::current_clip() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string kNone;
  return current_ >= 0 ? clips_[static_cast<std::size_t>(current_)].name : kNone;
}

// Needs a valid index into clips_. It applies the pose at time 0 at once, without waiting for the
// next update.
void Animator::play(int index) {
  current_ = index;
  time_ = 0.f;
  // Paths are resolved at each start so renamed or rebuilt children are picked up.
  const AnimClip& c = clips_[static_cast<std::size_t>(index)];
  auto& targets = targets_[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < c.tracks.size(); ++i) {
    Transform* t = transform().find(c.tracks[i].path);
    if (!t) {
      Log::warning(fmt::format("Animator on '{}': clip '{}' has no object '{}'", game_object().name(), c.name,
                               c.tracks[i].path));
    }
    // A path that was not found is stored as null. apply skips that track while the clip's other
    // tracks still play.
    targets[i] = Ref<Transform>(t);
  }
  apply();
}

void Animator::apply() const {
  if (current_ < 0) return;
  const AnimClip& c = clips_[static_cast<std::size_t>(current_)];
  const auto& targets = targets_[static_cast<std::size_t>(current_)];
  for (std::size_t i = 0; i < c.tracks.size(); ++i) {
    Transform* t = targets[i].get();
    if (!t) continue;
    const Vec3 v = sample(c.tracks[i].keys, time_);
    switch (c.tracks[i].channel) {
      case AnimChannel::Position:
        t->set_local_position(v);
        break;
      case AnimChannel::Euler:
        t->set_local_euler_angles(v);
        break;
      case AnimChannel::Scale:
        t->set_local_scale(v);
        break;
    }
  }
}

void Animator::awake() {
  // A clip triggered before awake is already current and is not replaced by the default.
  if (!default_clip.empty() && current_ < 0) set_trigger(default_clip);
}

void Animator::on_resumed() {
  // A trigger set while the object was away (or on its way back) wins over the restart.
  if (trigger_tick_ > last_ticked()) return;
  // Uses restart because set_trigger would let a looping default that is still current go on from
  // its old phase.
  if (!default_clip.empty()) restart(default_clip);
}

void Animator::update(float dt) {
  if (current_ < 0) return;
  const AnimClip& c = clips_[static_cast<std::size_t>(current_)];
  time_ += dt * speed;
  if (c.loop) {
    // The overshoot is kept so the loop stays in step: with length 1, a time of 1.05 becomes 0.05.
    // Length 0 is not wrapped, since fmod by zero gives NaN.
    if (c.length > 0.f) time_ = std::fmod(time_, c.length);
    apply();
    return;
  }
  if (time_ < c.length) {
    apply();
    return;
  }
  // Clamped so the end pose is the same whatever the step size. The overshoot is dropped, as a
  // following clip starts from time 0.
  time_ = c.length;
  apply();
  // Checked before next, so a clip that hides its object never goes on to another clip. current_
  // is cleared first, so code reacting to the deactivation sees nothing playing.
  if (c.hide_at_end) {
    current_ = -1;
    game_object().set_active(false);
    return;
  }
  if (!c.next.empty()) {
    set_trigger(c.next);
  } else {
    current_ = -1;  // holds the last frame
  }
}

// Each clip is built in a local and added only if all of its checked fields are well formed. A bad
// one is reported and skipped, and the rest still load. Optional fields left out keep the AnimClip
// defaults.
void Animator::load(const Fields& f) {
  Component::load(f);
  f.read("default", default_clip);
  f.read("speed", speed);
  const nlohmann::json* clips = f.raw("clips");
  if (!clips) return;
  if (!clips->is_array()) {
    f.malformed("clips", "a list of clips");
    return;
  }
  for (const auto& cj : *clips) {
    AnimClip c;
    bool ok = cj.is_object() && cj.contains("name") && cj["name"].is_string();
    if (ok) {
      c.name = cj["name"].get<std::string>();
      if (auto it = cj.find("length"); it != cj.end()) {
        auto v = json_values::number(*it);
        // Zero is a valid length; a negative one rejects the clip.
        ok = v && *v >= 0.f;
        if (ok) c.length = *v;
      }
      if (auto it = cj.find("loop"); ok && it != cj.end()) {
        ok = it->is_boolean();
        if (ok) c.loop = it->get<bool>();
      }
      if (auto it = cj.find("hide_at_end"); ok && it != cj.end()) {
        ok = it->is_boolean();
        if (ok) c.hide_at_end = it->get<bool>();
      }
      if (auto it = cj.find("next"); ok && it != cj.end()) {
        ok = it->is_string();
        if (ok) c.next = it->get<std::string>();
      }
      if (auto it = cj.find("tracks"); ok && it != cj.end()) {
        ok = it->is_array();
        for (std::size_t ti = 0; ok && ti < it->size(); ++ti) {
          const auto& tj = (*it)[ti];
          AnimTrack track;
          ok = tj.is_object() && tj.contains("channel") && tj["channel"].is_string() &&
               parse_channel(tj["channel"].get<std::string>(), track.channel) && tj.contains("keys") &&
               tj["keys"].is_array();
          if (ok && tj.contains("path")) {
            ok = tj["path"].is_string();
            if (ok) track.path = tj["path"].get<std::string>();
          }
          for (std::size_t ki = 0; ok && ki < tj["keys"].size(); ++ki) {
            const auto& kj = tj["keys"][ki];
            auto v = json_values::vec4(kj);
            ok = v.has_value();
            // The first number is the time and the other three are the value: [0.5, 0, 90, 0] is
            // (0, 90, 0) at time 0.5. Keys may come in any order, as add_clip sorts them.
            if (ok) track.keys.push_back({v->x, Vec3(v->y, v->z, v->w)});
          }
          if (ok) c.tracks.push_back(std::move(track));
        }
      }
    }
    if (!ok) {
      f.malformed("clips",
                  "clips of {name, length, loop, next, hide_at_end, tracks: [{path, "
                  "channel: position|euler|scale, keys: [[t, x, y, z], ...]}]}");
      continue;
    }
    // If two entries share a name, the later one replaces the earlier.
    add_clip(std::move(c));
  }
}

}  // namespace engine
