/*
 * Writes refused player actions to the log as one-line warnings; the gold variant only builds its
 * reason and hands it on.
 */
#include "game/frame/player_log.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace curio {

void LogRefused(std::string_view action, std::string_view reason) {
  engine::Log::warning(fmt::format("refused: {}: {}", action, reason));
}

void LogNoGold(std::string_view action, double price, double held) {
  LogRefused(action, fmt::format("{} gold needed, {} held", price, held));
}

}  // namespace curio
