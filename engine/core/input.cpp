/*
 * Keeps the pointer and screen state in file-level variables that the inject functions write and
 * the getters read. Press and release edges add up until begin_frame clears them, while position
 * and held state carry over.
 */
#include "engine/core/input.h"

namespace engine {
namespace {
bool g_down = false, g_held = false, g_up = false;
Vec2 g_pos{0.f, 0.f};
int g_w = 450, g_h = 800;
float g_dpr = 1.f;
}  // namespace

bool Input::pointer_down() { return g_down; }
bool Input::pointer_held() { return g_held; }
bool Input::pointer_up() { return g_up; }
Vec2 Input::pointer_position() { return g_pos; }
int Input::screen_width() { return g_w; }
int Input::screen_height() { return g_h; }
float Input::device_pixel_ratio() { return g_dpr; }

void Input::begin_frame() { g_down = g_up = false; }

void Input::inject_down(float x, float y) {
  g_pos = {x, y};
  g_down = true;
  g_held = true;
}

void Input::inject_move(float x, float y) { g_pos = {x, y}; }

void Input::inject_up(float x, float y) {
  g_pos = {x, y};
  g_up = true;
  // g_down is left alone, so a press and release between two clears show both edges.
  g_held = false;
}

void Input::set_screen(int width, int height, float dpr) {
  // Sizes of zero or less become 1, so a ratio of width to height never divides by zero.
  g_w = width > 0 ? width : 1;
  g_h = height > 0 ? height : 1;
  g_dpr = dpr > 0.f ? dpr : 1.f;
}

void Input::reset() {
  g_down = g_held = g_up = false;
  g_pos = {0.f, 0.f};
  g_w = 450;
  g_h = 800;
  g_dpr = 1.f;
}

}  // namespace engine
