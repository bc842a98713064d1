// GameStateMgr: state switches through the window hooks, and its errors.
#include "game/frame/game_state_mgr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace curio {
namespace {

// Checks how GameStateMgr moves between states, using hooks that write each request into `calls`
// in place of real windows. A switch first closes the window groups, then opens the window of the
// new state, and for Battle also starts the battle. The hooks capture the fixture's `this`, so
// TearDown drops the singleton before `calls` goes away. Tests that skip InstallHooks see the
// manager with no window layer at all.
struct GameStateMgrTest : ::testing::Test {
  std::vector<std::string> calls;
  void TearDown() override { DropAllSingletonsForTests(); }
  void InstallHooks() {
    GameStateHooks h;
    h.close_group_window = [this](int g) { calls.push_back("close " + std::to_string(g)); };
    h.open_state_window = [this](GameState s) { calls.push_back("open " + GameStateName(s)); };
    h.start_battle = [this] { calls.push_back("start battle"); };
    GameStateMgr::Instance().SetHooks(std::move(h));
  }
};

// Groups 0 to 4 are closed on each switch, even when the new state opens nothing, as with None.
TEST_F(GameStateMgrTest, ClosesEveryGroupThenOpensTheStatesWindow) {
  InstallHooks();
  const std::vector<std::string> closes = {"close 0", "close 1", "close 2", "close 3", "close 4"};
  struct Case {
    GameState state;
    std::vector<std::string> after;
  };
  // None comes last because it is also the starting state; as the first case it would be refused
  // as the same state.
  const Case cases[] = {
      {GameState::Loading, {"open Loading"}},
      {GameState::Main, {"open Main"}},
      {GameState::Battle, {"open Battle", "start battle"}},
      {GameState::GameOver, {"open GameOver"}},
      {GameState::None, {}},
  };
  // Follows the manager's history: preState must equal the state of the case before.
  GameState prev = GameState::None;
  for (const auto& c : cases) {
    calls.clear();
    GameStateMgr::Instance().SwitchState(c.state);
    std::vector<std::string> expected = closes;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(calls, expected) << GameStateName(c.state);
    EXPECT_EQ(GameStateMgr::Instance().curState, c.state);
    EXPECT_EQ(GameStateMgr::Instance().preState, prev);
    prev = c.state;
  }
}

// A refused switch changes nothing: no group is closed, and preState stays None where a real
// switch would have made it Loading.
TEST_F(GameStateMgrTest, SwitchingToTheCurrentStateOnlyLogsAnError) {
  InstallHooks();
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  calls.clear();
  engine::LogCapture log;
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The Same State, Please Check Code"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::None);
  // None is the state before the first switch, so switching to None first is the same state.
  DropAllSingletonsForTests();
  GameStateMgr::Instance().SwitchState(GameState::None);
  // The capture spans both managers, so the count is one error from the repeated Loading plus one
  // from None.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
}

TEST_F(GameStateMgrTest, AnUndefinedStateIsLoggedByItsValue) {
  InstallHooks();
  engine::LogCapture log;
  GameStateMgr::Instance().SwitchState(static_cast<GameState>(7));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Undefined:7"));
  EXPECT_EQ(calls.size(), 5u);  // the groups were closed all the same
}

// Missing hooks cost only warnings. The state still changes, so code that reads curState works
// without any windows.
TEST_F(GameStateMgrTest, WithoutAWindowLayerItSaysSoAndGoesOn) {
  engine::LogCapture log;
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no window layer installed"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "cannot open the window of Loading"));
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
}

}  // namespace
}  // namespace curio
