// Time away: first start, the cap of the income period, and a clock set back.
#include "game/economy/offline_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/economy/time_mgr.h"
#include "tests/common/game_state_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Checks how long the player was away, as reported by OfflineTimeGain when the game starts.
// OfflineMgr takes the current time minus the "OfflineDate" stamp in the store and caps the result
// at the income time left, which the tests supply through a hook. A run is imitated by Init, an
// optional OnPause(true) that stamps the quit, a drop of the singletons, a move of the clock and a
// second Init. The store outlives the drop, and that is what carries the stamp across.
class OfflineMgrTest : public testing::GameStateTest {
 protected:
  // Static, so the hook's lambda can read it without a capture. Tests share it, hence the reset in
  // SetUp.
  static inline float timeLeft = 250.f;
  void SetUp() override {
    GameStateTest::SetUp();
    timeLeft = 250.f;
    GetEconomyHooks().income_time_left = [] { return timeLeft; };
  }
  // Quits now, then starts again after `away` seconds; answers the messages of the start.
  std::vector<std::string> QuitAndRestart(std::int64_t away) {
    OfflineMgr::Instance().OnPause(true);
    DropAllSingletonsForTests();
    // Installed again before Init, so that the cap is available when the gain is worked out.
    GetEconomyHooks().income_time_left = [] { return timeLeft; };
    // The clock takes milliseconds. A negative `away` sets it back.
    engine::UtcClock::advance_ms(away * 1000);
    // Created after the pause and before Init, so only messages of the new start are returned.
    MessageRecorder rec({SendType::OfflineTimeGain});
    OfflineMgr::Instance().Init();
    return rec.messages();
  }
};

// Without a stamp the gain is 0, but the message is still sent, and Init writes the current time
// as the stamp for the next start.
TEST_F(OfflineMgrTest, FirstStartGainsNothingAndStoresTheStartTime) {
  MessageRecorder rec({SendType::OfflineTimeGain});
  engine::LogCapture log;
  OfflineMgr::Instance().Init();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"OfflineTimeGain[0L]"});
  EXPECT_EQ(Store().get_string("OfflineDate"), std::to_string(TimeMgr::GetTimeStamp(true)));
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "OffTime :0"));
}

// With 250 seconds left, 100 passes unchanged, 10000 is cut to 250, and exactly 250 stays 250.
TEST_F(OfflineMgrTest, TimeAwayIsCappedAtTheTimeLeftInTheIncomePeriod) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {100, "OfflineTimeGain[100L]"}, {10000, "OfflineTimeGain[250L]"}, {250, "OfflineTimeGain[250L]"}};
  OfflineMgr::Instance().Init();
  for (const auto& [away, msg] : cases)
    EXPECT_EQ(QuitAndRestart(away), std::vector<std::string>{msg}) << away;
  timeLeft = 249.7f;  // the fraction is dropped
  EXPECT_EQ(QuitAndRestart(10000), std::vector<std::string>{"OfflineTimeGain[249L]"});
}

TEST_F(OfflineMgrTest, AStoredStampOutsideThePlausibleYearsCountsAsAFirstStart) {
  // The most negative 64-bit value overflowed the time away ("OffTime :-9223372035056670390").
  for (const char* stored : {"-9223372036854775808", "-5", "9223372036854775807"}) {
    DropAllSingletonsForTests();
    GetEconomyHooks().income_time_left = [] { return timeLeft; };
    Store().set_string("OfflineDate", stored);
    MessageRecorder rec({SendType::OfflineTimeGain});
    engine::LogCapture log;
    OfflineMgr::Instance().Init();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"OfflineTimeGain[0L]"}) << stored;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, std::string("\"OfflineDate\" = ") + stored)) << stored;
    // The bad stamp is overwritten with the current time, so the next start measures from a usable
    // value.
    EXPECT_EQ(Store().get_string("OfflineDate"), std::to_string(TimeMgr::GetTimeStamp(true)));
  }
}

// The negative gain is passed on as it is, not raised to 0, so receivers of the message must cope
// with it. The stamp moves to the earlier time, and later gains count from there.
TEST_F(OfflineMgrTest, AClockSetBackGivesANegativeTimeThatTheWorldIgnores) {
  OfflineMgr::Instance().Init();
  EXPECT_EQ(QuitAndRestart(-50), std::vector<std::string>{"OfflineTimeGain[-50L]"});
  EXPECT_EQ(Store().get_string("OfflineDate"), std::to_string(TimeMgr::GetTimeStamp(true)));
}

// Init has already stored a stamp, so a run that ends without OnPause still gives 80 seconds,
// counted from that start.
TEST_F(OfflineMgrTest, AKilledGameMeasuresFromItsLastStart) {
  OfflineMgr::Instance().Init();
  DropAllSingletonsForTests();  // no quit hook
  GetEconomyHooks().income_time_left = [] { return timeLeft; };
  engine::UtcClock::advance_ms(80 * 1000);
  MessageRecorder rec({SendType::OfflineTimeGain});
  OfflineMgr::Instance().Init();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"OfflineTimeGain[80L]"});
}

// A stamp written before Init would replace the one Init has yet to read, and the time away would
// be lost.
TEST_F(OfflineMgrTest, BeforeInitPausingDoesNothing) {
  OfflineMgr::Instance().OnPause(true);
  OfflineMgr::Instance().OnPause(false);
  EXPECT_FALSE(Store().has("OfflineDate"));
}

TEST_F(OfflineMgrTest, WithoutTheWorldModelTheCapStaysAt300) {
  GetEconomyHooks() = {};
  OfflineMgr::Instance().Init();
  EXPECT_EQ(OfflineMgr::Instance().maxOffTime(), 300.f);
}

}  // namespace
}  // namespace curio
