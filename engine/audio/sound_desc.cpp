/*
 * Turns one JSON entry into a SoundDesc, starting from the struct defaults and overwriting the
 * fields that are present. Numbers go through a small reader that clamps them and remembers
 * failures, while names such as the wave are matched by hand. Some errors end the parse at once;
 * bad numbers are collected first, so one run can log several.
 */
#include "engine/audio/sound_desc.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

// Reads numbers from one object, the sound or a voice. It holds references, so the JSON and the
// name must outlive it.
struct Reader {
  const nlohmann::json& j;
  const std::string& sound;
  bool ok = true;

  // A missing key leaves the default in place. A wrong type clears ok, which stays false, and
  // reading goes on so that further bad fields are logged too.
  void number(const char* key, float& out, float lo, float hi) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      Log::error("Sound '" + sound + "': field '" + key + "' is not a number");
      ok = false;
      return;
    }
    out = std::clamp(it->get<float>(), lo, hi);
  }
};

std::optional<Wave> wave_of(const std::string& s) {
  if (s == "sine") return Wave::Sine;
  if (s == "triangle") return Wave::Triangle;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "noise") return Wave::Noise;
  return std::nullopt;
}

}  // namespace

std::optional<SoundDesc> parse_sound_desc(const nlohmann::json& j) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    Log::error("Sound: an entry without a name");
    return std::nullopt;
  }
  SoundDesc d;
  d.name = j["name"].get<std::string>();
  Reader r{j, d.name};
  r.number("length", d.length, 0.01f, 60.f);
  r.number("gain", d.gain, 0.f, 4.f);
  // A loop or seed of the wrong type is passed over without a log, and the default stays; a
  // negative seed, for example, leaves 1.
  if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) d.loop = it->get<bool>();
  if (auto it = j.find("seed"); it != j.end() && it->is_number_unsigned()) d.seed = it->get<std::uint32_t>();
  auto voices = j.find("voices");
  if (voices == j.end() || !voices->is_array() || voices->empty()) {
    Log::error("Sound '" + d.name + "': no voices");
    return std::nullopt;
  }
  for (const nlohmann::json& vj : *voices) {
    if (!vj.is_object()) {
      Log::error("Sound '" + d.name + "': a voice is not an object");
      return std::nullopt;
    }
    Voice v;
    if (auto it = vj.find("wave"); it != vj.end()) {
      auto w = it->is_string() ? wave_of(it->get<std::string>()) : std::nullopt;
      if (!w) {
        Log::error("Sound '" + d.name + "': unknown wave " + it->dump());
        return std::nullopt;
      }
      v.wave = *w;
    }
    if (auto it = vj.find("sweep"); it != vj.end()) {
      if (*it == "lin")
        v.sweep = Sweep::Linear;
      else if (*it == "exp")
        v.sweep = Sweep::Exponential;
      else {
        Log::error("Sound '" + d.name + "': sweep is \"lin\" or \"exp\"");
        return std::nullopt;
      }
    }
    Reader vr{vj, d.name};
    // The lower bound of 1 Hz also keeps the synthesiser's exponential sweep from dividing by
    // zero.
    vr.number("from", v.from_hz, 1.f, 20000.f);
    // Must come between the two reads: a voice with only "from": 988 then holds 988 Hz instead of
    // sliding to the default 440.
    v.to_hz = v.from_hz;
    vr.number("to", v.to_hz, 1.f, 20000.f);
    vr.number("at", v.at, 0.f, 60.f);
    vr.number("dur", v.dur, 0.f, 60.f);
    vr.number("attack", v.attack, 0.f, 10.f);
    vr.number("decay", v.decay, 0.f, 10.f);
    vr.number("sustain", v.sustain, 0.f, 1.f);
    vr.number("release", v.release, 0.f, 10.f);
    vr.number("gain", v.gain, 0.f, 4.f);
    vr.number("duty", v.duty, 0.01f, 0.99f);
    vr.number("lowpass", v.lowpass, 0.001f, 1.f);
    if (auto it = vj.find("vibrato"); it != vj.end()) {
      if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Log::error("Sound '" + d.name + "': vibrato is [rate, depth]");
        return std::nullopt;
      }
      v.vibrato_hz = std::clamp((*it)[0].get<float>(), 0.f, 50.f);
      v.vibrato_depth = std::clamp((*it)[1].get<float>(), 0.f, 0.5f);
    }
    // Checked once the voice has been read in full, so all its bad numbers are logged before the
    // entry is rejected.
    if (!vr.ok) return std::nullopt;
    d.voices.push_back(v);
  }
  // Covers the sound's own length and gain, whose errors did not stop the voices from being
  // checked.
  if (!r.ok) return std::nullopt;
  return d;
}

}  // namespace engine
