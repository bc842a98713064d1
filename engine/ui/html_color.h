// HTML colour texts ("#FFD700", "#f00", "#00000080", "red") as the windows and rich texts write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) and the common
// colour names (black, white, red, green, blue, yellow, cyan, magenta, grey/gray, orange,
// purple, brown, lightblue, darkblue, lime, navy, olive, maroon, teal, silver, fuchsia, aqua,
// clear, transparent). Leading and trailing spaces are ignored. Anything else gives nullopt;
// the caller decides what to log and which colour to keep.
std::optional<Color> parse_html_color(std::string_view text);

// "#RRGGBBAA" in upper case, the inverse of parse_html_color for 8-bit channels.
std::string to_html_color(const Color& c);

}  // namespace engine
