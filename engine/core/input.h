// Pointer and screen state of the current frame. Platforms (or tests) feed it; the game reads it.
// Positions are pixels with y measured down from the top-left corner of the screen.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Input {
 public:
  // Pressed / released during this frame, held now.
  static bool pointer_down();
  static bool pointer_held();
  static bool pointer_up();
  static Vec2 pointer_position();

  static int screen_width();
  static int screen_height();
  static float device_pixel_ratio();

  // Platform side. begin_frame clears the per-frame edges; inject_* report what happened
  // since the last frame. A press and a release in the same frame both show as edges.
  static void begin_frame();
  static void inject_down(float x, float y);
  static void inject_move(float x, float y);
  static void inject_up(float x, float y);
  static void set_screen(int width, int height, float dpr = 1.f);
  static void reset();
};

}  // namespace engine
