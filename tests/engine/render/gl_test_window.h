// A GL ES 3 window for render tests: starts its own Xvfb when no display is set, renders a
// scene and reads pixels back.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace engine::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class GlTestWindow {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 200;

  // False (the test should skip) only when no display can be had.
  bool open(int width = kWidth, int height = kHeight);
  void render(Scene& scene);
  Rgb pixel(int x, int y) const;  // x right, y down from the top-left
  // Pixels within the box (inclusive) that differ from `background` by more than tolerance.
  int count_differing(int x0, int y0, int x1, int y1, Rgb background, int tolerance = 24) const;
  const Renderer& renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlWindow window_;
  Renderer renderer_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

// Expects each channel within tolerance (0..255 scale).
bool near(Rgb a, Rgb b, int tolerance = 3);
Rgb rgb_of(const Color& c);
inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace engine::test
