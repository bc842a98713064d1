// HTML colour texts ("#FFD700", "#f00", "#00000080", "red") as the windows and rich texts write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Fields;

// Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) and the common
// colour names (black, white, red, green, blue, yellow, cyan, magenta, grey/gray, orange,
// purple, brown, lightblue, darkblue, lime, navy, olive, maroon, teal, silver, fuchsia, aqua,
// clear, transparent). Leading and trailing spaces are ignored. Anything else gives nullopt;
// the caller decides what to log and which colour to keep.
std::optional<Color> parse_html_color(std::string_view text);

// "#RRGGBBAA" in upper case, the inverse of parse_html_color for 8-bit channels.
std::string to_html_color(const Color& c);

// A template colour field written as an HTML colour text or as [r, g, b, a]. A text that does
// not parse is reported as malformed and out keeps its value; an absent field changes nothing.
void read_colour_field(const Fields& f, std::string_view key, Color& out);

}  // namespace engine
