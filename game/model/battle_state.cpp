// Names of the play modes, for log lines.
#include "game/model/battle_state.h"

namespace curio {

const char* BattleStateName(BattleState state) {
  switch (state) {
    case BattleState::Show:
      return "Show";
    case BattleState::Map:
      return "Map";
    case BattleState::Search:
      return "Search";
    case BattleState::Repair:
      return "Repair";
    case BattleState::Sell:
      return "Sell";
  }
  return "?";
}

}  // namespace curio
