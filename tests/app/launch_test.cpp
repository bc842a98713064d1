// The whole game started headless: start-up order, first start defaults, quit and restart.
#include "app/launch.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/prefs/prefs_store.h"
#include "game/economy/currency_mgr.h"
#include "game/frame/singleton.h"
#include "tests/common/message_recorder.h"
#include "tests/common/process_reset.h"

using namespace curio;

namespace {

// Starts the real GameApp without a window and checks what a launch, a hide, a show and a restart
// report about time away. The fixture gives each test an empty data folder and a fixed clock, so
// every expected number follows from the advances the test makes. Game state lives in singletons,
// so a test that restarts the game drops them between the two apps. TearDown resets the process
// before it deletes the folder.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) / ("curio_launch_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    // In seconds this is 1800000000, the base of the OfflineDate values expected below.
    engine::UtcClock::set_fixed_ms(1'800'000'000'000);
    engine::Time::reset();
  }
  void TearDown() override {
    curio::testing::ResetProcessForTests();
    std::filesystem::remove_all(dir_);
  }
  Options MakeOptions() {
    Options o;
    o.headless = true;
    o.data_dir = dir_.string();
    o.content_dir = CURIO_SOURCE_DIR "/content";
    o.ads = "none";
    return o;
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(LaunchTest, FirstStartCompletesInItsFrameWithDefaultGoldAndNoTimeAway) {
  engine::LogCapture logs;
  // Made before start, so that a message sent during launch is recorded too.
  curio::testing::MessageRecorder rec({SendType::OfflineTimeGain});
  GameApp app(MakeOptions());
  app.start();
  engine::headless_frame(app, 1.f / 60.f);
  EXPECT_TRUE(Launch::Instance().initialised());
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500.0);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"OfflineTimeGain[0L]"}));
  EXPECT_TRUE(logs.contains(" CurioFrame Version:0.1.5"));
  EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
  app.quit();
}

TEST_F(LaunchTest, EveryHideStampsTheTimeAndSavesAndAShowCountsTheTimeAwayOnce) {
  // A browser tab: hide, show, play, hide again, close. Each hide stamps and raises SaveGame
  // once; a show pays the time hidden; the next start counts from the last hide.
  GameApp app(MakeOptions());
  app.start();
  engine::headless_frame(app, 1.f / 60.f);
  std::vector<std::string> seen;
  std::function<void(Payload)> on_save = [&](Payload) {
    seen.push_back("SaveGame OfflineDate=" + engine::PrefsStore::current().get_string("OfflineDate"));
  };
  Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack::Of(&on_save));
  curio::testing::MessageRecorder rec({SendType::OfflineTimeGain});
  // The first hide falls at 1800000000 + 60 = 1800000060.
  engine::UtcClock::advance_ms(60'000);
  app.pause(true);
  app.quit();
  // Must add no second entry to seen.
  app.quit();  // pagehide after visibilitychange: the same hide
  engine::UtcClock::advance_ms(30'000);
  app.pause(false);
  engine::headless_frame(app, 1.f / 60.f);
  // The second hide comes 30 + 7200 s after the first, at 1800007290.
  engine::UtcClock::advance_ms(7'200'000);
  app.pause(true);
  app.quit();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"SaveGame OfflineDate=1800000060", "SaveGame OfflineDate=1800007290"}));
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"OfflineTimeGain[30L]"}));
  // The callback was registered by the address of a local, so it is removed while that local still
  // exists.
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack::Of(&on_save));
  // The next visit, 600 s after the last hide, is paid those 600 s, not a whole period.
  DropAllSingletonsForTests();
  // The first app is still in scope here, so the current store is cleared by hand before the
  // second app starts on the same folder.
  engine::PrefsStore::set_current(nullptr);
  engine::UtcClock::advance_ms(600'000);
  curio::testing::MessageRecorder again_rec({SendType::OfflineTimeGain});
  GameApp again(MakeOptions());
  again.start();
  engine::headless_frame(again, 1.f / 60.f);
  EXPECT_EQ(again_rec.messages(), (std::vector<std::string>{"OfflineTimeGain[600L]"}));
  again.quit();
}

TEST_F(LaunchTest, ARestartAfterTimeAwayReportsTheSecondsAway) {
  {
    // The inner block destroys the first app before the second is built; the data folder is what
    // links them, and 100000 ms later the message reads 100.
    GameApp app(MakeOptions());
    app.start();
    engine::headless_frame(app, 1.f / 60.f);
    app.quit();
  }
  DropAllSingletonsForTests();
  engine::UtcClock::advance_ms(100'000);
  curio::testing::MessageRecorder rec({SendType::OfflineTimeGain});
  GameApp again(MakeOptions());
  again.start();
  engine::headless_frame(again, 1.f / 60.f);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"OfflineTimeGain[100L]"}));
  again.quit();
}
