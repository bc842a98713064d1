// Pixel <-> reference-unit conversion of screen-space UI.
#include "engine/ui/ui_screen.h"

#include "engine/core/input.h"

namespace engine {

// Both conversions use the one scale() and flip y about the screen centre, so each undoes the
// other. They need a non-zero size, and current() keeps the default one unless Input reports both
// sides as positive.
UiScreen UiScreen::current() {
  UiScreen s;
  if (Input::screen_width() > 0 && Input::screen_height() > 0) {
    s.width_px = Input::screen_width();
    s.height_px = Input::screen_height();
    s.dpr = Input::device_pixel_ratio() > 0.f ? Input::device_pixel_ratio() : 1.f;
  }
  return s;
}

UiRect UiScreen::rect() const {
  const Vec2 half(width_units() * 0.5f, height_units() * 0.5f);
  return UiRect{-half, half};
}

Vec2 UiScreen::to_units(Vec2 px) const {
  const float s = scale();
  // At 750 x 1334 the scale is 1, so pixel (0, 0) becomes (-375, 667).
  return Vec2((px.x - static_cast<float>(width_px) * 0.5f) / s,
              (static_cast<float>(height_px) * 0.5f - px.y) / s);
}

Vec2 UiScreen::to_pixels(Vec2 units) const {
  const float s = scale();
  return Vec2(units.x * s + static_cast<float>(width_px) * 0.5f,
              static_cast<float>(height_px) * 0.5f - units.y * s);
}

}  // namespace engine
