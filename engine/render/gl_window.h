// A desktop window with an OpenGL ES 3 context through EGL (GLFW). Also what the render tests
// and screenshots open (hidden) under Xvfb.
#pragma once

#include <string>

#include "engine/core/math.h"

struct GLFWwindow;

namespace engine {

struct GlWindowEvents {
  // Pointer in window coordinates (y down), as engine::Input wants them.
  void (*pointer)(void* user, int action, float x, float y) = nullptr;  // 0 down, 1 move, 2 up
  void* user = nullptr;
};

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Opens the window and makes its context current. Logs and returns false on failure
  // (no display, no GLES 3 through EGL).
  bool open(int width, int height, const std::string& title, bool visible, bool vsync);
  void close();
  bool is_open() const { return window_ != nullptr; }

  void set_events(const GlWindowEvents& events) { events_ = events; }
  void poll();
  void swap();
  bool close_requested() const;

  // Window size in screen coordinates and framebuffer size in pixels (they differ on HiDPI).
  int width() const;
  int height() const;
  int framebuffer_width() const;
  int framebuffer_height() const;
  float pixel_ratio() const;

  GLFWwindow* handle() const { return window_; }

 private:
  static void on_button(GLFWwindow* w, int button, int action, int mods);
  static void on_cursor(GLFWwindow* w, double x, double y);

  GLFWwindow* window_ = nullptr;
  GlWindowEvents events_;
};

}  // namespace engine
