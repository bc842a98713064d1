// Desktop frame loop: a GLFW window with a GL ES 3 context, the mouse as the pointer, and the
// quit hook on window close, SIGINT and SIGTERM.
#ifndef __EMSCRIPTEN__
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "engine/core/app.h"
#include "engine/core/frame_policy.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_tick.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_clipboard.h"
#include "engine/platform/quit_request.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

extern "C" void on_quit_signal(int) { request_quit(); }

// Restores the previous handlers when the loop ends (tests run several loops in one process).
struct SignalGuard {
  using Handler = void (*)(int);
  Handler old_int, old_term;
  SignalGuard()
      : old_int(std::signal(SIGINT, on_quit_signal)), old_term(std::signal(SIGTERM, on_quit_signal)) {}
  ~SignalGuard() {
    std::signal(SIGINT, old_int);
    std::signal(SIGTERM, old_term);
  }
};

void on_pointer(void*, int action, float x, float y) {
  if (action == 0)
    Input::inject_down(x, y);
  else if (action == 1)
    Input::inject_move(x, y);
  else
    Input::inject_up(x, y);
}

std::string g_screenshot_request;
bool g_loop_running = false;

}  // namespace

bool request_screenshot(const std::string& file) {
  if (!g_loop_running) return false;
  g_screenshot_request = file;
  return true;
}

int run_desktop(App& app, const PlatformOptions& options) {
  clear_quit_request();
  SignalGuard signals;
  GlWindow window;
  if (!window.open(options.width, options.height, options.title, options.visible,
                   options.vsync && options.visible)) {
    return 1;
  }
  window.set_events({on_pointer, nullptr});
  // The window's clipboard while it is open; a memory one again once it is gone.
  struct ClipboardScope {
    explicit ClipboardScope(GLFWwindow* w) { Clipboard::set_current(make_glfw_clipboard(w)); }
    ~ClipboardScope() { Clipboard::set_current(nullptr); }
  } clipboard(window.handle());
  Renderer renderer;
  if (!renderer.init()) return 1;
  Input::set_screen(window.width(), window.height(), window.pixel_ratio());

  app.start();
  g_loop_running = true;
  FramePacer pacer;
  bool first = true;
  bool driver_done = false;
  for (int frame = 0;; ++frame) {
    window.poll();
    Input::set_screen(window.width(), window.height(), window.pixel_ratio());
    if (options.driver && !options.driver(static_cast<std::uint64_t>(frame))) driver_done = true;
    const auto frame_start = std::chrono::steady_clock::now();
    const float measured = pacer.next_delta();
    bool last = driver_done || (options.frames > 0 && frame + 1 >= options.frames);
    // A frame that is written to a file is always drawn.
    if ((last && !options.screenshot.empty()) || !g_screenshot_request.empty()) FramePolicy::request_draw();
    const bool drawn =
        frame_tick(app, &renderer, options.fixed_step > 0.f ? options.fixed_step : measured,
                   window.framebuffer_width(), window.framebuffer_height(), window.pixel_ratio());
    if (last && !options.screenshot.empty()) renderer.write_png(options.screenshot);
    if (!g_screenshot_request.empty()) {
      if (!renderer.write_png(g_screenshot_request))
        Log::error("Desktop: cannot write " + g_screenshot_request);
      g_screenshot_request.clear();
    }
    if (drawn) window.swap();
    // The battery saver: at most 30 frames a second.
    if (FramePolicy::battery_saver() && options.fixed_step <= 0.f)
      std::this_thread::sleep_until(frame_start +
                                    std::chrono::microseconds(1000000 / FramePolicy::kSaverFps));
    if (first) {
      first = false;
      Log::info("Desktop: first frame after " + std::to_string(process_uptime_ms()) + " ms");
    }
    if (last || window.close_requested() || quit_requested() || app.wants_exit()) break;
  }
  g_loop_running = false;
  if (FramePolicy::skipped() > 0)
    Log::info("Desktop: the battery saver left " + std::to_string(FramePolicy::skipped()) +
              " still frames undrawn");
  app.quit();
  renderer.shutdown();
  window.close();
  clear_quit_request();
  return 0;
}

}  // namespace engine
#endif

#ifdef __EMSCRIPTEN__
#include "engine/platform/platform.h"

namespace engine {
// The browser draws into its canvas; a script cannot ask it for a file.
bool request_screenshot(const std::string&) { return false; }
}  // namespace engine
#endif
