// GameStateMgr.SwitchState: close every window group, open the new state's window.
#include "game/frame/game_state_mgr.h"

#include "engine/core/log.h"

namespace curio {

std::string GameStateName(GameState state) {
  switch (state) {
    case GameState::None:
      return "None";
    case GameState::Loading:
      return "Loading";
    case GameState::Main:
      return "Main";
    case GameState::Battle:
      return "Battle";
    case GameState::GameOver:
      return "GameOver";
  }
  // No enumerator matched, so a cast such as GameState(7) comes out as "7".
  return std::to_string(static_cast<int>(state));
}

void GameStateMgr::SwitchState(GameState state) {
  // A repeated state returns before any hook runs, so the windows stay as they are. curState
  // starts as None, so a first switch to None ends here too.
  if (state == curState) {
    engine::Log::error("The Same State, Please Check Code");
    return;
  }
  // Both fields change before the hooks run, so a hook that reads them sees the new state and the
  // one it replaced.
  preState = curState;
  curState = state;
  // Every group closes before the new window opens; in the reverse order the loop could close the
  // window just opened. Groups are numbered 0 to 4.
  if (hooks_.close_group_window) {
    for (int g = 0; g < kGameStateCount; ++g) hooks_.close_group_window(g);
  } else {
    engine::Log::warning("GameStateMgr: no window layer installed; cannot close the window groups");
  }
  auto open = [this](GameState s) {
    if (hooks_.open_state_window) {
      hooks_.open_state_window(s);
    } else {
      engine::Log::warning("GameStateMgr: no window layer installed; cannot open the window of " +
                           GameStateName(s));
    }
  };
  switch (state) {
    case GameState::None:
      break;
    case GameState::Loading:
    case GameState::Main:
    case GameState::GameOver:
      open(state);
      break;
    case GameState::Battle:
      // The battle window is asked for before start_battle runs.
      open(state);
      if (hooks_.start_battle) {
        hooks_.start_battle();
      } else {
        engine::Log::warning("GameStateMgr: no battle layer installed; cannot start the battle");
      }
      break;
    default:
      engine::Log::error("Undefined:" + GameStateName(state));
      break;
  }
}

}  // namespace curio
