// The 750-unit-wide reference layout of screen-space UI: origin at the screen centre, y up.
// One unit is screen_width_px / 750 pixels, whatever the height; taller screens see more units.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

inline constexpr float kUiReferenceWidth = 750.f;

struct UiScreen {
  int width_px = 750;  // pointer pixels (engine::Input's space)
  int height_px = 1334;
  float dpr = 1.f;  // framebuffer pixels per pointer pixel

  // The current screen of engine::Input (falls back to 750 x 1334 when none was set).
  static UiScreen current();

  float scale() const { return static_cast<float>(width_px) / kUiReferenceWidth; }  // px per unit
  float height_units() const { return static_cast<float>(height_px) / scale(); }
  // The whole screen in units, centred on the origin.
  UiRect rect() const;
  // Pointer pixels (y down from the top-left) <-> units (y up from the centre).
  Vec2 to_units(Vec2 px) const;
  Vec2 to_pixels(Vec2 units) const;
};

}  // namespace engine
