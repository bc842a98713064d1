// The reference layout of screen-space UI, 750 units wide and at least 1333 tall: origin at the
// screen centre, y up. Portrait phones (9:16 and taller) fit its width, so taller screens see
// more units; squatter screens (tablets, landscape phones, desktop windows) fit its height, so
// nothing laid out for a phone runs off the screen and wide screens see more units across.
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

  // Pixels per unit: the shorter fit of the reference layout.
  float scale() const {
    const float w = static_cast<float>(width_px) / kUiReferenceWidth;
    const float h = static_cast<float>(height_px) / kUiReferenceHeight;
    return w < h ? w : h;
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
