// A sound described by a few numbers instead of samples: voices (an oscillator or noise with a
// pitch sweep and an envelope) placed on a timeline. The synthesiser renders it at start-up.
//
// JSON form (content/audio/sounds.json, one entry per sound):
//   {"name": "coin", "length": 0.4, "gain": 0.8, "loop": false, "seed": 7,
//    "voices": [{"wave": "square", "from": 988, "to": 1319, "sweep": "exp", "at": 0,
//                "dur": 0.08, "attack": 0.004, "decay": 0.03, "sustain": 0.6,
//                "release": 0.06, "gain": 0.5, "duty": 0.5, "vibrato": [6, 0.01],
//                "lowpass": 0.3}]}
// "length" is the rendered length in seconds (a looping sound repeats exactly after it);
// "from"/"to" in Hz (noise ignores them); "sweep" "lin" or "exp"; times in seconds; "duty"
// for square waves; "vibrato" [rate Hz, depth as a share of the pitch]; "lowpass" 0..1 is a
// one-pole filter's coefficient (1: no filtering).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class Wave : std::uint8_t { Sine, Triangle, Square, Saw, Noise };
enum class Sweep : std::uint8_t { Linear, Exponential };

struct Voice {
  Wave wave = Wave::Sine;
  float from_hz = 440.f;
  float to_hz = 440.f;
  Sweep sweep = Sweep::Exponential;
  float at = 0.f;
  float dur = 0.1f;  // from the start of the attack to the start of the release
  float attack = 0.005f;
  float decay = 0.f;
  float sustain = 1.f;  // level after the decay, 0..1
  float release = 0.05f;
  float gain = 0.5f;
  float duty = 0.5f;
  float vibrato_hz = 0.f;
  float vibrato_depth = 0.f;
  float lowpass = 1.f;
};

struct SoundDesc {
  std::string name;
  float length = 0.5f;
  float gain = 1.f;
  bool loop = false;
  std::uint32_t seed = 1;
  std::vector<Voice> voices;
};

// Parses one description. A malformed entry logs an error naming the sound and field and
// answers nothing; an out-of-range number is clamped.
std::optional<SoundDesc> parse_sound_desc(const nlohmann::json& j);

}  // namespace engine
