// The reference layout of screen-space UI: 750 units across the screen's shorter side and at
// least 1333 along its longer one; origin at the screen centre, y up. A portrait phone (9:16 and
// taller) fits 750 units across and sees more units down; a tablet fits 1333 down. A landscape
// phone or desktop window fits 750 units down (1333 across when squatter than 16:9), so the HUD
// keeps a phone's size instead of shrinking to a column; windows taller than that fit
// themselves to the screen (ScreenFit).
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

inline constexpr float kUiReferenceWidth = 750.f;
inline constexpr float kUiReferenceHeight = kUiReferenceWidth * 16.f / 9.f;

struct UiScreen {
  int width_px = 750;  // pointer pixels (engine::Input's space)
  int height_px = 1334;
  float dpr = 1.f;  // framebuffer pixels per pointer pixel

  // The current screen of engine::Input (falls back to 750 x 1334 when none was set).
  static UiScreen current();

  // Pixels per unit: the shorter fit of the reference layout, turned with the screen.
  float scale() const {
    const float w = static_cast<float>(width_px);
    const float h = static_cast<float>(height_px);
    const float across = (w < h ? w : h) / kUiReferenceWidth;
    const float along = (w < h ? h : w) / kUiReferenceHeight;
    return across < along ? across : along;
  }
  float width_units() const { return static_cast<float>(width_px) / scale(); }
  float height_units() const { return static_cast<float>(height_px) / scale(); }
  // The whole screen in units, centred on the origin.
  UiRect rect() const;
  // Pointer pixels (y down from the top-left) <-> units (y up from the centre).
  Vec2 to_units(Vec2 px) const;
  Vec2 to_pixels(Vec2 units) const;
};

}  // namespace engine
