// The top-level application state; switching it closes the window groups and opens the
// window of the new state through hooks that the window layer installs.
#pragma once

#include <functional>
#include <string>

#include "game/frame/singleton.h"

namespace curio {

enum class GameState { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
inline constexpr int kGameStateCount = 5;

// "Loading"; an undefined value gives its number.
std::string GameStateName(GameState state);

// What the frame needs from layers above it (game/ui, game/model), installed at start-up.
// An empty hook logs a warning that its layer is not installed.
struct GameStateHooks {
  std::function<void(int group)> close_group_window;  // WindowMgr.CloseGroupWindow(g)
  // Opens LoadingWindow, MainWindow, BattleWindow or GameOverWindow for the state.
  std::function<void(GameState state)> open_state_window;
  std::function<void()> start_battle;  // BattleMgr.StartBattle
};

class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  void Init() {}
  void Clear() {}

  void SwitchState(GameState state);

  GameState curState = GameState::None;
  GameState preState = GameState::None;

  void SetHooks(GameStateHooks hooks) { hooks_ = std::move(hooks); }
  const GameStateHooks& Hooks() const { return hooks_; }

 private:
  GameStateHooks hooks_;
};

}  // namespace curio
