// Settings: saved at once under their keys, read back on the next start, damaged values brought
// into range, listeners told of every change.
#include "game/data/setting_info.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text_table.h"
#include "game/frame/singleton.h"

namespace curio {
namespace {

// Changes settings through the SettingInfo singleton and checks them against an in-memory store.
// SetUp gives each test an empty store before the singleton can read one. A restart is played by
// dropping the singletons while the store stays, then calling Init again. The text scale lives in
// the global TextTable, so it is reset separately.
class SettingInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    DropAllSingletonsForTests();
    engine::TextTable::reset();
  }
  void TearDown() override {
    DropAllSingletonsForTests();
    engine::TextTable::reset();
  }
  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  static SettingInfo& S() { return SettingInfo::Instance(); }
};

TEST_F(SettingInfoTest, EveryChangeIsSavedAndSurvivesARestart) {
  S().Init();
  EXPECT_TRUE(S().SoundOn());
  EXPECT_FLOAT_EQ(S().MusicVolume(), SettingInfo::kDefaultMusicVolume);
  int told = 0;
  S().AddListener([&] { ++told; });
  S().SetSound(false, 0.3f);
  S().SetMusic(true, 1.7f);  // clamped
  S().SetNotation(NumberNotation::Engineering);
  S().SetTextSize(1.26f);  // to the nearest step
  S().SetReduceMotion(true);
  S().SetBatterySaver(true);
  S().SetTapTap(true);
  // Seven setters, seven calls: SetSound and SetMusic each change a switch and a volume but tell
  // the listeners once.
  EXPECT_EQ(told, 7);
  EXPECT_FLOAT_EQ(engine::TextTable::text_scale(), 1.3f);
  EXPECT_EQ(Store().get_int(SettingInfo::SOUND_ON, 1), 0);
  EXPECT_EQ(Store().get_int(SettingInfo::TAP_TAP, 0), 1);

  // Only the store survives these two lines, so the values checked below must have been saved.
  // Init must also pass the text size on to TextTable, whose scale was just reset.
  DropAllSingletonsForTests();
  engine::TextTable::reset();
  S().Init();
  EXPECT_FALSE(S().SoundOn());
  EXPECT_FLOAT_EQ(S().SoundVolume(), 0.3f);
  // The 1.7 given above was limited to 1.
  EXPECT_FLOAT_EQ(S().MusicVolume(), 1.f);
  EXPECT_EQ(S().Notation(), NumberNotation::Engineering);
  EXPECT_FLOAT_EQ(S().TextSize(), 1.3f);
  EXPECT_FLOAT_EQ(engine::TextTable::text_scale(), 1.3f);
  EXPECT_TRUE(S().ReduceMotion());
  EXPECT_FLOAT_EQ(S().MotionScale(), SettingInfo::kReducedMotion);
  EXPECT_TRUE(S().BatterySaver());
  EXPECT_TRUE(S().TapTap());
}

// The bad values are in the store before Init reads them. Numbers go to the nearest bound, -4 to 0
// and 9 to 1.4, while a notation of 7 matches no choice and falls back to Suffix. Each one is
// logged under its key.
TEST_F(SettingInfoTest, DamagedStoredValuesAreLoggedAndBroughtIntoRange) {
  Store().set_float(SettingInfo::SOUND_VOLUME, -4.f);
  Store().set_float(SettingInfo::TEXT_SIZE, 9.f);
  Store().set_int(SettingInfo::NUMBER_NOTATION, 7);
  engine::LogCapture log;
  S().Init();
  EXPECT_FLOAT_EQ(S().SoundVolume(), 0.f);
  EXPECT_FLOAT_EQ(S().TextSize(), 1.4f);
  EXPECT_EQ(S().Notation(), NumberNotation::Suffix);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, SettingInfo::SOUND_VOLUME));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, SettingInfo::TEXT_SIZE));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, SettingInfo::NUMBER_NOTATION));
}

// Removal goes by the id AddListener returned. The first change reaches both listeners and the
// second only b, hence 1 and 2.
TEST_F(SettingInfoTest, ARemovedListenerHearsNothingMore) {
  int a = 0, b = 0;
  const int ida = S().AddListener([&] { ++a; });
  S().AddListener([&] { ++b; });
  S().SetTapTap(true);
  S().RemoveListener(ida);
  S().SetTapTap(false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

}  // namespace
}  // namespace curio
