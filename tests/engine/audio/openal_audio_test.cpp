// The OpenAL backend for real, through OpenAL Soft's loopback device: what plays is heard,
// what is muted is silent.
#include "engine/audio/openal_audio.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"

namespace engine {
namespace {

constexpr int kRate = 22050;
// The mixer's dither leaves a least significant bit or two in silence.
constexpr int kSilent = 40;

class OpenALLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef CURIO_HAVE_OPENAL
    GTEST_SKIP() << "built without OpenAL";
#endif
    audio_ = OpenALAudio::open_loopback(kRate);
    ASSERT_NE(audio_, nullptr) << "OpenAL Soft's loopback device did not open";
    SoundDesc d;
    d.name = "beep";
    d.length = 0.5f;
    Voice v;
    v.wave = Wave::Square;
    v.from_hz = v.to_hz = 440.f;
    v.dur = 0.45f;
    v.gain = 0.5f;
    d.voices.push_back(v);
    const auto samples = synthesize(d, kRate);
    beep_ = audio_->load("beep", samples, kRate);
    d.loop = true;
    d.length = 0.45f;
    loop_ = audio_->load("loop", synthesize(d, kRate), kRate);
    ASSERT_NE(beep_, kNoSound);
    ASSERT_NE(loop_, kNoSound);
  }
  // The mixer applies a change at its next update and fades a stopped voice out over a few
  // milliseconds: let that pass before listening for silence.
  int PeakAfterChange(float seconds) {
    Peak(0.03f);
    return Peak(seconds);
  }
  // Peak of the next `seconds` of output.
  int Peak(float seconds) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate) * 2);
    EXPECT_TRUE(audio_->render(out.data(), static_cast<int>(out.size() / 2)));
    int p = 0;
    for (std::int16_t s : out) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
  }

  std::unique_ptr<OpenALAudio> audio_;
  SoundId beep_ = kNoSound, loop_ = kNoSound;
};

TEST_F(OpenALLoopbackTest, APlayedEffectIsHeardAndEndsInSilence) {
  EXPECT_LT(Peak(0.05f), kSilent);
  audio_->play(beep_);
  const int loud = Peak(0.2f);
  EXPECT_GT(loud, 3000);
  EXPECT_EQ(audio_->play_count(beep_), 1);
  Peak(0.5f);  // the rest of the sound
  EXPECT_LT(Peak(0.05f), kSilent);

  // Half the volume, about half the level.
  audio_->set_effects(true, 0.5f);
  audio_->play(beep_);
  const int half = Peak(0.2f);
  EXPECT_GT(half, loud / 4);
  EXPECT_LT(half, loud * 3 / 4);
}

TEST_F(OpenALLoopbackTest, MutingSilencesEffectsAtOnceAndKeepsThemFromStarting) {
  audio_->play(beep_);
  EXPECT_GT(Peak(0.05f), 3000);
  audio_->set_effects(false, 1.f);
  EXPECT_LT(PeakAfterChange(0.1f), kSilent);
  audio_->play(beep_);
  EXPECT_LT(PeakAfterChange(0.1f), kSilent);
  EXPECT_EQ(audio_->play_count(beep_), 1);
}

TEST_F(OpenALLoopbackTest, MusicLoopsUntilSwitchedOffAndResumesWhenOn) {
  audio_->play_music(loop_);
  Peak(1.f);  // two loops later it still plays
  EXPECT_GT(Peak(0.1f), 3000);
  audio_->set_music(false, 1.f);
  EXPECT_LT(PeakAfterChange(0.1f), kSilent);
  audio_->set_music(true, 1.f);
  EXPECT_GT(PeakAfterChange(0.1f), 3000);
  audio_->set_paused(true);
  EXPECT_LT(PeakAfterChange(0.1f), kSilent);
  audio_->set_paused(false);
  EXPECT_GT(PeakAfterChange(0.1f), 3000);
  audio_->stop_music();
  EXPECT_LT(PeakAfterChange(0.1f), kSilent);
}

TEST_F(OpenALLoopbackTest, MoreEffectsThanSourcesTakeOverTheOldest) {
  for (int i = 0; i < OpenALAudio::kEffectSources + 5; ++i) audio_->play(beep_);
  EXPECT_EQ(audio_->playing_sources(), OpenALAudio::kEffectSources);
  EXPECT_GT(Peak(0.05f), 3000);
}

}  // namespace
}  // namespace engine
