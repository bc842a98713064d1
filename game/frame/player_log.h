// Why something a player did was refused, in English whatever language the screen shows, so a
// tester reading the log (or the browser's console, where warnings go to console.warn) sees
// why a tap did nothing. One line, "refused: <action>: <reason>", at warning level.
#pragma once

#include <string_view>

namespace curio {

void LogRefused(std::string_view action, std::string_view reason);
// "refused: <action>: <price> gold needed, <held> held"
void LogNoGold(std::string_view action, double price, double held);

}  // namespace curio
