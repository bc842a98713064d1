// GLFW window with an OpenGL ES 3.0 context created through EGL (works on Xvfb with Mesa).
#ifndef __EMSCRIPTEN__
#include "engine/render/gl_window.h"

#include <GLFW/glfw3.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {

namespace {
// How many GlWindow objects hold GLFW. The library is initialised when this leaves 0 and
// terminated when it returns to 0, so closing one window does not pull GLFW from under another.
int g_glfw_users = 0;

void on_glfw_error(int code, const char* text) {
  Log::error("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}
}  // namespace

GlWindow::~GlWindow() { close(); }

// An already open window is closed first. If it was the only one, GLFW is terminated and
// initialised again on the way.
bool GlWindow::open(int width, int height, const std::string& title, bool visible, bool vsync) {
  close();
  // GLFW allows this call before glfwInit, and making it first lets errors from the initialisation
  // itself reach the log.
  glfwSetErrorCallback(on_glfw_error);
  if (g_glfw_users == 0 && !glfwInit()) {
    Log::error("Window: cannot initialise GLFW (is there a display?)");
    return false;
  }
  // Counted before the window exists, so the failure path below has to give the count back.
  ++g_glfw_users;
  // Hints stay set between window creations, so they are reset before this window's own are
  // applied.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!window_) {
    Log::error("Window: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
               " window with an OpenGL ES 3 context");
    if (--g_glfw_users == 0) glfwTerminate();
    return false;
  }
  // The swap interval and the glGetString calls below act on the current context, so this must
  // precede them.
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(vsync ? 1 : 0);
  // The static callbacks find their object through this pointer, so the GlWindow must stay at the
  // same address while open; its deleted copy operations help to keep that true.
  glfwSetWindowUserPointer(window_, this);
  glfwSetMouseButtonCallback(window_, on_button);
  glfwSetCursorPosCallback(window_, on_cursor);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::info(std::string("Window: ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
  return true;
}

// Does nothing without a window, so a repeated close, or the destructor after one, does not lower
// the user count twice.
void GlWindow::close() {
  if (!window_) return;
  glfwDestroyWindow(window_);
  window_ = nullptr;
  if (--g_glfw_users == 0) glfwTerminate();
}

// GLFW dispatches the events of all its windows here, and on_button and on_cursor run inside this
// call.
void GlWindow::poll() { glfwPollEvents(); }
void GlWindow::swap() {
  if (window_) glfwSwapBuffers(window_);
}
bool GlWindow::close_requested() const { return window_ && glfwWindowShouldClose(window_); }

int GlWindow::width() const {
  int w = 0, h = 0;
  if (window_) glfwGetWindowSize(window_, &w, &h);
  return w;
}
int GlWindow::height() const {
  int w = 0, h = 0;
  if (window_) glfwGetWindowSize(window_, &w, &h);
  return h;
}
int GlWindow::framebuffer_width() const {
  int w = 0, h = 0;
  if (window_) glfwGetFramebufferSize(window_, &w, &h);
  return w;
}
int GlWindow::framebuffer_height() const {
  int w = 0, h = 0;
  if (window_) glfwGetFramebufferSize(window_, &w, &h);
  return h;
}
// Framebuffer pixels per window unit: 1600 pixels across an 800-unit window give 2. Without a
// window, or at zero width, the result is 1, which avoids the division by zero.
float GlWindow::pixel_ratio() const {
  int w = width();
  return w > 0 ? static_cast<float>(framebuffer_width()) / static_cast<float>(w) : 1.0f;
}

// GLFW passes no position to a button callback, so the cursor is queried. Buttons other than the
// left are ignored.
void GlWindow::on_button(GLFWwindow* w, int button, int action, int) {
  auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
  if (!self || button != GLFW_MOUSE_BUTTON_LEFT || !self->events_.pointer) return;
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  self->events_.pointer(self->events_.user, action == GLFW_PRESS ? 0 : 2, static_cast<float>(x),
                        static_cast<float>(y));
}

// Moves are forwarded whether or not a button is held, so the receiver has to tell a drag from a
// hover.
void GlWindow::on_cursor(GLFWwindow* w, double x, double y) {
  auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
  if (!self || !self->events_.pointer) return;
  self->events_.pointer(self->events_.user, 1, static_cast<float>(x), static_cast<float>(y));
}

}  // namespace engine
#endif
