// The game's sounds: every shipped description renders audible and unclipped, and the bus
// messages of the actions play their effects.
#include "game/ui/audio_mgr.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"
#include "engine/res/resources.h"
#include "engine/ui/button.h"
#include "game/frame/send.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

// Renders each shipped sound and checks its peak, then drives the audio manager with bus messages
// and a UI tap and counts the plays on a NullAudio device. The fixture installs the device before
// Init and removes it after Clear, so the ids and play counts the tests read belong to one device
// per test.
TEST(ShippedSounds, EveryEffectAndTheMusicRenderAudibleWithoutClipping) {
  engine::Resources::set_root(GameContentDir());
  auto json = engine::Resources::load_json("audio/sounds");
  ASSERT_TRUE(json.has_value());
  int effects = 0;
  for (const auto& entry : (*json)["sounds"]) {
    auto d = engine::parse_sound_desc(entry);
    ASSERT_TRUE(d.has_value()) << entry.dump();
    const auto s = engine::synthesize(*d);
    int peak = 0;
    // The cast picks the int form of std::abs and gives std::max two ints. A sample of -32768
    // counts as 32768 and so fails the upper bound below.
    for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    // An empty render leaves the peak at 0 and fails here as too quiet.
    EXPECT_GT(peak, 4000) << d->name;
    EXPECT_LT(peak, 32000) << d->name << " clips";
    if (d->name != "music")
      ++effects;
    else
      EXPECT_TRUE(d->loop);
  }
  // The music has no Sfx value, so it is left out of the count. A sound added to the content or to
  // the enum alone breaks the match.
  EXPECT_EQ(effects, static_cast<int>(Sfx::Count));
}

class AudioMgrTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::AudioDevice::set_current(std::make_unique<engine::NullAudio>());
    AudioMgr::Instance().Init();
  }
  void TearDown() override {
    AudioMgr::Instance().Clear();
    engine::AudioDevice::set_current(nullptr);
    WindowTest::TearDown();
  }
  // The id is looked up anew on each call, so the check after Clear relies on Id still answering
  // for Tip.
  static int Plays(Sfx s) { return engine::AudioDevice::current().play_count(AudioMgr::Instance().Id(s)); }
};

TEST_F(AudioMgrTest, LoadsEverySoundAndStartsTheMusic) {
  for (int i = 0; i < static_cast<int>(Sfx::Count); ++i)
    EXPECT_NE(AudioMgr::Instance().Id(static_cast<Sfx>(i)), engine::kNoSound) << SfxName(static_cast<Sfx>(i));
  EXPECT_NE(AudioMgr::Instance().MusicId(), engine::kNoSound);
  EXPECT_EQ(engine::AudioDevice::current().music(), AudioMgr::Instance().MusicId());
}

TEST_F(AudioMgrTest, TheActionsMessagesPlayTheirEffectsAndOnlyWhenTheyHappen) {
  Send::SendMsg(SendType::ShowFlyCoin, {Arg(engine::Vec3(0.f)), Arg(12)});
  Send::SendMsg(SendType::ShowFlyCoin, {Arg(engine::Vec3(0.f)), Arg(0)});  // no coins fly
  EXPECT_EQ(Plays(Sfx::Coin), 1);
  // The third argument decides: true plays the search sound, false must leave the count at 1.
  Send::SendMsg(SendType::StartCount, {Arg(nullptr), Arg(engine::Vec3(0.f)), Arg(true)});
  Send::SendMsg(SendType::StartCount, {Arg(nullptr), Arg(engine::Vec3(0.f)), Arg(false)});
  EXPECT_EQ(Plays(Sfx::BoxSearch), 1);
  Send::SendMsg(SendType::FinishSetPiece, {Arg(false), Arg(1)});  // dropped beside its place
  EXPECT_EQ(Plays(Sfx::PieceSnapped), 0);
  Send::SendMsg(SendType::FinishSetPiece, {Arg(true), Arg(1)});
  EXPECT_EQ(Plays(Sfx::PieceSnapped), 1);
  const std::pair<SendType, Sfx> plain[] = {{SendType::ResetIncomeTimer, Sfx::Collect},
                                            {SendType::EnablePiece, Sfx::PieceFound},
                                            {SendType::CloseTableFX, Sfx::RepairReveal},
                                            {SendType::RefreshBeg, Sfx::Merge},
                                            {SendType::UnlockRoom, Sfx::RoomOpened},
                                            {SendType::ResetPrice, Sfx::Sale},
                                            {SendType::EnableTips, Sfx::Tip},
                                            {SendType::OpenBoost, Sfx::Reward}};
  for (const auto& [type, sfx] : plain) {
    // Each row is measured against its own starting count, so plays made earlier in the test do
    // not matter.
    const int before = Plays(sfx);
    Send::SendMsg(type, {Arg(0)});
    EXPECT_EQ(Plays(sfx), before + 1) << SfxName(sfx);
  }
  AudioMgr::Instance().Clear();  // unregistered: nothing more plays
  Send::SendMsg(SendType::EnableTips, {Arg(0)});
  EXPECT_EQ(Plays(Sfx::Tip), 1);
}

TEST_F(AudioMgrTest, EveryButtonClickTaps) {
  engine::GameObject& canvas = ui_->canvas("Canvas");
  engine::GameObject& b = ui_->box("Button", canvas, engine::Vec2(0, 0), engine::Vec2(200, 100));
  int clicks = 0;
  b.add_component<engine::Button>().add_listener([&] { ++clicks; });
  // The button's rect has to be laid out before the tap is aimed at it.
  update_ui_layout(ui_->scene);
  ui_->tap(engine::Vec2(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Plays(Sfx::Tap), 1);
}

}  // namespace
}  // namespace curio::testing
