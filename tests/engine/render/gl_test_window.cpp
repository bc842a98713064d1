// Render-test window: a GL ES 3 window (on an Xvfb of our own when there is no display).
#include "gl_test_window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/scene/scene.h"
#include "tests/common/xvfb_display.h"

namespace engine::test {

// Draws a scene into a GL window and copies the finished frame into pixels_, which the pixel
// lookups and counts then read. open must succeed before render, and until a first render the size
// is 0 x 0, so every lookup counts as outside.
bool GlTestWindow::open(int width, int height) {
  if (!ensure_x_display()) return false;
  if (!window_.open(width, height, "render test", true, false)) return false;
  if (!renderer_.init(/*check_later=*/true)) return false;  // as the browser starts it
  Input::set_screen(window_.width(), window_.height(), window_.pixel_ratio());
  return true;
}

void GlTestWindow::render(Scene& scene) {
  renderer_.render(scene, window_.framebuffer_width(), window_.framebuffer_height(), window_.pixel_ratio());
  // Read before the swap: afterwards the back buffer's contents are undefined.
  renderer_.read_pixels(pixels_, width_, height_);
  window_.swap();
}

Rgb GlTestWindow::pixel(int x, int y) const {
  // Outside the image each channel is -1, a value no stored byte can give.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
  const std::uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2]};
}

int GlTestWindow::count_differing(int x0, int y0, int x1, int y1, Rgb bg, int tolerance) const {
  int n = 0;
  // Both ends are inclusive, and a box reaching past the image counts only the pixels inside it.
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x)
      if (!near(pixel(x, y), bg, tolerance)) ++n;
  return n;
}

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

Rgb rgb_of(const Color& c) {
  // Clamps first, then rounds to nearest: 0.5 gives 127.5, so 128.
  auto to8 = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {to8(c.r), to8(c.g), to8(c.b)};
}

}  // namespace engine::test
