// The direction a slider or a scroll bar runs in: read from a template, and how far along the
// bar a pointer is.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Fields;

enum class BarDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// Reads the field "direction" ("LeftToRight"...) into d when present; an unknown name is
// reported malformed and leaves d as it was.
void read_bar_direction(const Fields& f, BarDirection& d);
// How far along r the local point lies, from the bar's start (0) to its end (1); unclamped.
float along_bar(BarDirection d, const UiRect& r, Vec2 local);

}  // namespace engine
