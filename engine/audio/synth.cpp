/*
 * Renders each voice sample by sample into a float mix, then scales, clips and converts the sum to
 * 16 bits. For each sample the oscillator output passes through the low-pass filter and is shaped
 * by the envelope, and the pitch then moves the phase on. Phase, filter and noise state start
 * afresh for each voice.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Level during attack, decay and sustain. With attack 0.004, decay 0.03 and sustain 0.6, time
// 0.019 is halfway down the decay and gives 0.8.
float envelope_before_release(const Voice& v, float t) {
  if (t < v.attack) return v.attack > 0.f ? t / v.attack : 1.f;
  t -= v.attack;
  if (t < v.decay) return 1.f - (1.f - v.sustain) * (t / v.decay);
  return v.sustain;
}

float envelope(const Voice& v, float t) {
  if (t < v.dur) return envelope_before_release(v, t);
  // The release falls from the level reached at dur, so a note cut short in its attack does not
  // jump.
  const float held = envelope_before_release(v, v.dur);
  if (v.release <= 0.f) return 0.f;
  const float r = (t - v.dur) / v.release;
  return r >= 1.f ? 0.f : held * (1.f - r);
}

float pitch(const Voice& v, float t) {
  if (v.from_hz == v.to_hz && v.vibrato_depth <= 0.f) return v.from_hz;
  // Progress stops at 1, so the release stays at the end pitch. Halfway from 988 to 1319 Hz, a
  // linear sweep gives 1153.5 and an exponential one about 1142.
  const float p = v.dur > 0.f ? std::clamp(t / v.dur, 0.f, 1.f) : 1.f;
  float f = v.sweep == Sweep::Linear ? v.from_hz + (v.to_hz - v.from_hz) * p
                                     : v.from_hz * std::pow(v.to_hz / v.from_hz, p);
  if (v.vibrato_depth > 0.f) f *= 1.f + v.vibrato_depth * std::sin(kTwoPi * v.vibrato_hz * t);
  return f;
}

// xorshift32: small, fast and the same everywhere.
std::uint32_t next_noise(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

float oscillator(Wave w, float phase, float duty, std::uint32_t& noise) {
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 4.f * std::fabs(phase - 0.5f) - 1.f;
    case Wave::Square:
      return phase < duty ? 1.f : -1.f;
    case Wave::Saw:
      return 2.f * phase - 1.f;
    case Wave::Noise:
      // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 gives -1 up to
      // just below 1.
      return static_cast<float>(next_noise(noise) >> 8) / static_cast<float>(1u << 23) - 1.f;
  }
  return 0.f;
}

}  // namespace

std::vector<std::int16_t> synthesize(const SoundDesc& desc, int rate) {
  rate = std::max(rate, 1000);
  // At least one sample; 0.4 seconds at 22050 gives 8820.
  const std::size_t n = static_cast<std::size_t>(std::max(1L, std::lround(desc.length * rate)));
  std::vector<float> mix(n, 0.f);
  const float dt = 1.f / static_cast<float>(rate);
  for (std::size_t vi = 0; vi < desc.voices.size(); ++vi) {
    const Voice& v = desc.voices[vi];
    std::uint32_t noise = desc.seed * 2654435761u + static_cast<std::uint32_t>(vi) * 40503u + 1u;
    // Xorshift never leaves a zero state, which would make the noise a constant.
    if (noise == 0) noise = 1;
    const std::size_t start = static_cast<std::size_t>(std::lround(v.at * rate));
    const std::size_t count = static_cast<std::size_t>(std::lround((v.dur + v.release) * rate));
    float phase = 0.f, filtered = 0.f;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = start + i;
      if (at >= n) {
        if (!desc.loop) break;
        // The tail is added onto the start: with 8820 samples, position 9000 lands on 180.
        at %= n;
      }
      const float t = static_cast<float>(i) * dt;
      const float raw = oscillator(v.wave, phase, v.duty, noise);
      // Moves a share of the way to the raw value: at 0.3, a step from 0 to 1 gives 0.3, then
      // 0.51.
      filtered += v.lowpass * (raw - filtered);
      mix[at] += filtered * envelope(v, t) * v.gain;
      // Adding up the phase keeps the wave continuous while the pitch changes; wrapping it to 0..1
      // is what the oscillator shapes rely on.
      phase += pitch(v, t) * dt;
      phase -= std::floor(phase);
    }
  }
  std::vector<std::int16_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float s = std::clamp(mix[i] * desc.gain, -1.f, 1.f);
    out[i] = static_cast<std::int16_t>(std::lround(s * 32767.f));
  }
  return out;
}

}  // namespace engine
