// Whether a windowed frame must be drawn: always, unless the battery saver is on and nothing
// on screen changed since the last drawn frame (no transform moved, no tween ran, no pointer
// activity, the same framebuffer size, no draw requested) for less than FramePolicy's still
// redraw interval.
#pragma once

#include <cstdint>

namespace engine {

class DrawGate {
 public:
  // now: unscaled seconds. Remembers what it saw when it answers true.
  bool should_draw(bool pointer_activity, int framebuffer_w, int framebuffer_h, double now);

 private:
  std::uint64_t changes_ = ~std::uint64_t{0};
  int w_ = -1, h_ = -1;
  double last_draw_ = -1e9;
};

}  // namespace engine
