// The play mode: which part of the world the player is in.
#pragma once

namespace curio {

enum class BattleState : int { Show = 0, Map = 1, Search = 2, Repair = 3, Sell = 4 };

const char* BattleStateName(BattleState state);

}  // namespace curio
