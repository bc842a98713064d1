// Play modes, the guide index with its start-up fall-back, the tutorial flags and the
// shop window's screen factor.
#include "game/model/battle_mgr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "game/economy/economy_hooks.h"
#include "game/model/model_hooks.h"
#include "tests/common/game_state_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// What the camera hooks saw, in order, next to the bus messages.
std::vector<std::string>* g_trace = nullptr;

// The camera hooks capture nothing and reach the running test's trace through g_trace. The hooks
// are global, so they are cleared on both sides of a test.
class BattleMgrTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    g_trace = &trace;
    GetModelHooks() = {};
    engine::Input::set_screen(1080, 1920);
  }
  void TearDown() override {
    // Cleared before g_trace becomes null, so no hook is left that would write through it.
    GetModelHooks() = {};
    g_trace = nullptr;
    engine::Input::reset();
    GameStateTest::TearDown();
  }
  // Not called from SetUp, so tests can also cover the time before a camera exists.
  void InstallCamera() {
    GetModelHooks().set_camera_guide_lock = [](bool locked) {
      g_trace->push_back(locked ? "lock" : "unlock");
    };
    GetModelHooks().set_camera_input = [](bool enabled) {
      g_trace->push_back(enabled ? "input on" : "input off");
    };
  }
  BattleMgr& battle() { return BattleMgr::Instance(); }
  std::vector<std::string> trace;
};

TEST_F(BattleMgrTest, FreshStartIsTheMuseumAtStepZero) {
  battle().Init();
  EXPECT_EQ(battle().State(), BattleState::Show);
  EXPECT_EQ(battle().lastState(), BattleState::Show);
  EXPECT_EQ(battle().GuideIndex(), 0);
  EXPECT_TRUE(battle().FirstMix());
  EXPECT_FALSE(battle().CanGuideShop());
  EXPECT_TRUE(battle().CheckCameraCanMove());
}

TEST_F(BattleMgrTest, TheGuideIndexFallsBackToTheStartOfItsStageAndIsWrittenBack) {
  // Indexed by the saved step. Saved 5 restarts at 4, 7 at 6 and 11 at 8; from 12 on, each step
  // restarts at itself.
  const int expected[] = {0, 0, 0, 0, 4, 4, 6, 6, 8, 8, 8, 8, 12, 13, 14, 15, 16};
  for (int saved = 0; saved <= 16; ++saved) {
    // Gives each round a new manager, as at a fresh start, so nothing read in the round before
    // carries over.
    DropAllSingletonsForTests();
    Store().set_int("GUIDE_INDEX", saved);
    battle().Init();
    EXPECT_EQ(battle().GuideIndex(), expected[saved]) << saved;
    EXPECT_EQ(Store().get_int("GUIDE_INDEX"), expected[saved]) << saved;
  }
  // Outside the steps 0 to 16: the nearest end, with a line naming the key.
  for (const auto& [saved, read] : {std::pair{-3, 0}, std::pair{99, 16}}) {
    DropAllSingletonsForTests();
    Store().set_int("GUIDE_INDEX", saved);
    // A new capture each round, so the error found must come from this saved value.
    engine::LogCapture log;
    battle().Init();
    EXPECT_EQ(battle().GuideIndex(), read) << saved;
    EXPECT_EQ(Store().get_int("GUIDE_INDEX"), read) << saved;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"GUIDE_INDEX\" = " + std::to_string(saved))) << saved;
  }
}

TEST_F(BattleMgrTest, EveryGuideWriteSetsTheCameraLockBelowThirteen) {
  battle().SetGuideIndex(12);  // no camera yet: nothing to tell
  EXPECT_TRUE(trace.empty());
  InstallCamera();
  battle().SetGuideIndex(12);
  battle().SetGuideIndex(13);
  battle().SetGuideIndex(4);
  // Each write reports the lock, also when the step goes back: 12 locks, 13 unlocks and 4 locks
  // again.
  EXPECT_EQ(trace, (std::vector<std::string>{"lock", "unlock", "lock"}));
  // Unlike Init, a direct write does not fall back to the start of a stage.
  EXPECT_EQ(Store().get_int("GUIDE_INDEX"), 4);
}

TEST_F(BattleMgrTest, SwitchingStopsCameraInputThenAnnouncesTheChange) {
  InstallCamera();
  std::function<void(Payload)> onChange = [this](Payload p) {
    // Writes to the same trace as the camera hooks, so the order of hook and message can be
    // compared.
    trace.push_back(MessageRecorder::Describe(SendType::ChangeMode, p));
  };
  Send::RegisterMsg(SendType::ChangeMode, BroadcastCallBack::Of(&onChange));
  battle().SwitchState(BattleState::Map);
  EXPECT_EQ(battle().State(), BattleState::Map);
  EXPECT_EQ(battle().lastState(), BattleState::Show);
  EXPECT_TRUE(battle().CheckCameraCanMove());
  battle().SwitchState(BattleState::Search);
  EXPECT_FALSE(battle().CheckCameraCanMove());
  battle().SwitchState(BattleState::Show);
  battle().SwitchState(BattleState::Show);  // no same-mode test
  // The last mode is overwritten even when the mode stays the same; after the first switch to Show
  // it was Search.
  EXPECT_EQ(battle().lastState(), BattleState::Show);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"input off", "ChangeMode[true]", "input off", "ChangeMode[true]",
                                      "input off", "ChangeMode[true]", "input off", "ChangeMode[true]"}));
  // onChange is a local, so its registration must end before the test returns.
  Send::UnregisterMsg(SendType::ChangeMode, BroadcastCallBack::Of(&onChange));
}

TEST_F(BattleMgrTest, TutorialFlagsAreSavedAsIntegers) {
  battle().Init();
  battle().SetFirstMix(false);
  battle().SetCanGuideShop(true);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Store().get_int("FIRST_MIX", -1), 0);
  EXPECT_EQ(Store().get_int("GUIDE_SHOP", -1), 1);
  DropAllSingletonsForTests();
  Store().set_int("GUIDE_SHOP", 2);  // only 1 is true
  battle().Init();
  // False because the 0 stored above outlives the dropped singletons.
  EXPECT_FALSE(battle().FirstMix());
  EXPECT_FALSE(battle().CanGuideShop());
}

TEST_F(BattleMgrTest, ScreenFactorFollowsTheScreenShape) {
  struct Case {
    int w, h;
    float mul;
  };
  // 1920/1080 and 800/450 are both about 1.778 and give 1, while 2500/1400, about 1.786, already
  // gives 1.5. A landscape screen and an empty 0x0 one give 1.
  const Case cases[] = {{1080, 1920, 1.f},  {1080, 2160, 1.5f}, {450, 800, 1.f},   {1400, 2500, 1.5f},
                        {1080, 2400, 1.5f}, {1080, 3000, 1.5f}, {1920, 1080, 1.f}, {0, 0, 1.f}};
  for (const auto& c : cases) {
    EXPECT_EQ(BattleMgr::ScreenMulFor(c.w, c.h), c.mul) << c.w << "x" << c.h;
    EXPECT_GT(BattleMgr::ScreenMulFor(c.w, c.h), 0.f);
  }
  // Replaces the fixture's 1080x1920, which would give 1, before Init runs.
  engine::Input::set_screen(1080, 2160);
  battle().Init();
  EXPECT_EQ(battle().screenMul(), 1.5f);
}

TEST_F(BattleMgrTest, InitTellsTheEconomyWhenThePlayerIsInTheMuseum) {
  battle().Init();
  // Init installs this hook. The assert ends the test here if it is null, before the next line
  // calls it.
  ASSERT_NE(GetEconomyHooks().in_museum, nullptr);
  EXPECT_TRUE(GetEconomyHooks().in_museum());
  battle().SwitchState(BattleState::Sell);
  // The hook looks at the current mode on each call rather than keeping the answer from Init.
  EXPECT_FALSE(GetEconomyHooks().in_museum());
}

TEST_F(BattleMgrTest, StartBattleAndResetRaiseTheirMessages) {
  MessageRecorder rec({SendType::StartBattle, SendType::TotalReset});
  battle().StartBattle();
  battle().Reset();
  // Reset announces itself but leaves the started flag set.
  EXPECT_TRUE(battle().battleStarted());
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"StartBattle[]", "TotalReset[]"}));
}

}  // namespace
}  // namespace curio
