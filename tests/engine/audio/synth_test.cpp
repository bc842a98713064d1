// The synthesiser: same description, same samples; voices land where and how they are described.
#include "engine/audio/synth.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

// Builds a one-voice sound with a fixed pitch, since from and to are equal. Attack and release are
// zero, so the voice stands at its full gain of 0.8 from its first sample to its last and the
// tests can compare peaks with plain numbers.
SoundDesc Tone(Wave w, float hz, float at, float dur, float length) {
  SoundDesc d;
  d.name = "tone";
  d.length = length;
  Voice v;
  v.wave = w;
  v.from_hz = v.to_hz = hz;
  v.at = at;
  v.dur = dur;
  v.attack = 0.f;
  v.release = 0.f;
  v.gain = 0.8f;
  d.voices.push_back(v);
  return d;
}

// Largest magnitude in [b, e), cut off at the end of s. It works in int, where -32768 still has a
// positive counterpart. An empty range gives 0, the same as silence.
int Peak(const std::vector<std::int16_t>& s, std::size_t b, std::size_t e) {
  int p = 0;
  for (std::size_t i = b; i < e && i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

// Counts sign changes between neighbours in [b, e). Zero counts as positive, so 5, 0, -3 is one
// crossing, not two. Unlike Peak it does not stop at the end of s: e must not exceed s.size().
int ZeroCrossings(const std::vector<std::int16_t>& s, std::size_t b, std::size_t e) {
  int n = 0;
  for (std::size_t i = b + 1; i < e; ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return n;
}

TEST(Synth, RendersTheSameSamplesForTheSameDescription) {
  const auto j = nlohmann::json::parse(R"({"name":"coin","length":0.4,"seed":9,"voices":[
      {"wave":"square","from":988,"to":1319,"dur":0.08,"release":0.1,"gain":0.4},
      {"wave":"noise","at":0.05,"dur":0.05,"lowpass":0.2,"gain":0.3},
      {"wave":"sine","from":660,"to":330,"sweep":"lin","at":0.1,"dur":0.2,"vibrato":[6,0.02]}]})");
  auto d = parse_sound_desc(j);
  ASSERT_TRUE(d.has_value());
  const auto a = synthesize(*d);
  const auto b = synthesize(*d);
  ASSERT_EQ(a.size(), static_cast<std::size_t>(0.4 * kSynthRate));
  EXPECT_EQ(a, b);
  // Two silent buffers would also be equal, so the sound must be audible too.
  EXPECT_GT(Peak(a, 0, a.size()), 3000);
  // Another noise seed gives other samples where the noise plays, the same elsewhere.
  d->seed = 10;
  const auto c = synthesize(*d);
  EXPECT_NE(a, c);
  // The noise starts at 0.05 s and the compared stretch ends at 1/25 s = 0.04 s, before the seed
  // can matter.
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + kSynthRate / 25, c.begin()));
}

TEST(Synth, PlacesAVoiceAtItsTimeWithItsPitch) {
  const auto s = synthesize(Tone(Wave::Sine, 440.f, 0.1f, 0.5f, 1.f));
  const std::size_t on = kSynthRate / 10, off = on + kSynthRate / 2;
  EXPECT_EQ(Peak(s, 0, on), 0);
  // Two samples of slack allow for rounding where the voice ends.
  EXPECT_EQ(Peak(s, off + 2, s.size()), 0);
  EXPECT_NEAR(Peak(s, on, off), 0.8 * 32767, 200);
  EXPECT_NEAR(ZeroCrossings(s, on, off), 440, 4);  // two a period for half a second

  // An exponential sweep from 200 to 800 Hz: the last tenth crosses far more often.
  SoundDesc sweep = Tone(Wave::Triangle, 200.f, 0.f, 1.f, 1.f);
  sweep.voices[0].to_hz = 800.f;
  const auto w = synthesize(sweep);
  const std::size_t tenth = kSynthRate / 10;
  // 200 Hz for a tenth of a second is 20 periods. The pitch climbs by 4^0.1, about 1.15, in that
  // time, so its mean is about 1.07 times the start; at the other end the mean is about 0.93 of
  // 800 Hz.
  EXPECT_NEAR(ZeroCrossings(w, 0, tenth), 2 * 20 * 1.07, 4);
  EXPECT_NEAR(ZeroCrossings(w, 9 * tenth, 10 * tenth), 2 * 80 * 0.93, 6);
}

TEST(Synth, ALoopingSoundWrapsItsVoicesAroundTheEnd) {
  // The voice runs from 0.8 s to 1.2 s in a sound of 1 s. Played once, the last 0.2 s are cut;
  // looped, they land on 0 to 0.2 s, and 0.25 to 0.5 s stays silent.
  SoundDesc d = Tone(Wave::Square, 300.f, 0.8f, 0.4f, 1.f);
  const auto once = synthesize(d);
  EXPECT_EQ(Peak(once, 0, kSynthRate / 10), 0);
  d.loop = true;
  const auto looped = synthesize(d);
  EXPECT_GT(Peak(looped, 0, kSynthRate / 10), 10000);
  EXPECT_EQ(Peak(looped, kSynthRate / 4, kSynthRate / 2), 0);
}

TEST(Synth, RefusesAMalformedDescriptionWithAClearError) {
  const char* bad[] = {R"({"voices":[{}]})", R"({"name":"x"})", R"({"name":"x","voices":[{"wave":"kazoo"}]})",
                       R"({"name":"x","voices":[{"from":"high"}]})",
                       R"({"name":"x","voices":[{"vibrato":3}]})"};
  for (const char* text : bad) {
    // A new capture for each text, so an error logged for an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(parse_sound_desc(nlohmann::json::parse(text)).has_value()) << text;
    EXPECT_FALSE(log.lines().empty()) << text;
  }
  // Out-of-range numbers are clamped, not refused.
  auto d = parse_sound_desc(nlohmann::json::parse(R"({"name":"x","length":-3,"voices":[{"gain":99}]})"));
  ASSERT_TRUE(d.has_value());
  EXPECT_FLOAT_EQ(d->length, 0.01f);
  EXPECT_FLOAT_EQ(d->voices[0].gain, 4.f);
}

}  // namespace
}  // namespace engine
