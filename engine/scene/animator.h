// Keyframed clips on local position, Euler angles or scale of the object or its descendants,
// played by trigger name ("Walk", "Idle"). Steps with the scene's tick.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {

class Transform;

enum class AnimChannel { Position, Euler, Scale };

struct AnimKey {
  float time = 0.f;
  Vec3 value{0.f};
};

// Keys sorted by time; values between keys are linear, outside them the nearest key's.
struct AnimTrack {
  std::string path;  // child path from the animator's object, "" for the object itself
  AnimChannel channel = AnimChannel::Position;
  std::vector<AnimKey> keys;
};

struct AnimClip {
  std::string name;
  float length = 1.f;
  bool loop = false;
  std::string next;          // clip that follows a non-looping clip ("" holds the last frame)
  bool hide_at_end = false;  // a non-looping clip deactivates the animator's object at its end
  std::vector<AnimTrack> tracks;
};

// Template fields: "default": "Idle", "speed": 1,
//   "clips": [ { "name": "Walk", "length": 1, "loop": true, "next": "", "hide_at_end": false,
//                "tracks": [ { "path": "LegL", "channel": "euler",
//                              "keys": [[t, x, y, z], ...] } ] } ]
class Animator : public Behaviour {
 public:
  // Played at awake, and when the object comes back active unless a trigger was set since.
  std::string default_clip;
  float speed = 1.f;

  void add_clip(AnimClip clip);
  const AnimClip* clip(std::string_view name) const;
  // Plays the clip of that name from its start (a looping clip already playing goes on, so a
  // walker told to walk again does not stumble). An unknown name logs a warning and changes
  // nothing.
  bool set_trigger(std::string_view name);
  // The same, but always from the clip's start: for a loop whose phase the caller keeps time
  // with.
  bool restart(std::string_view name);
  // "" when nothing plays.
  const std::string& current_clip() const;
  float clip_time() const { return time_; }
  bool playing() const { return current_ >= 0; }

  const char* type_name() const override { return "Animator"; }
  void load(const Fields& fields) override;

 protected:
  void awake() override;
  void update(float dt) override;
  void on_resumed() override;

 private:
  bool trigger(std::string_view name, bool from_start);
  void play(int index);
  void apply() const;

  std::vector<AnimClip> clips_;
  std::vector<std::vector<Ref<Transform>>> targets_;  // per clip, per track
  int current_ = -1;
  float time_ = 0.f;
  std::uint64_t trigger_tick_ = 0;  // scene tick count when set_trigger last ran
};

}  // namespace engine
