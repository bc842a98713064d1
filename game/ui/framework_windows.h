// Windows the framework carries without behaviour of their own: the state switch opens
// LoadingWindow, BattleWindow and GameOverWindow by name. (SettingWindow has its own file.)
#pragma once

#include "game/ui/base_window_wrapper.h"

namespace curio {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  static constexpr const char* kWindowName = "LoadingWindow";
};

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
 public:
  static constexpr const char* kWindowName = "BattleWindow";
};

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
 public:
  static constexpr const char* kWindowName = "GameOverWindow";
};

}  // namespace curio
