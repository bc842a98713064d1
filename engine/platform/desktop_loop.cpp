// Desktop frame loop: a GLFW window with a GL ES 3 context, the mouse as the pointer, and the
// quit hook on window close, SIGINT and SIGTERM.
#ifndef __EMSCRIPTEN__
#include <csignal>
#include <string>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_tick.h"
#include "engine/platform/platform.h"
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

}  // namespace

int run_desktop(App& app, const PlatformOptions& options) {
  clear_quit_request();
  SignalGuard signals;
  GlWindow window;
  if (!window.open(options.width, options.height, options.title, options.visible,
                   options.vsync && options.visible)) {
    return 1;
  }
  window.set_events({on_pointer, nullptr});
  Renderer renderer;
  if (!renderer.init()) return 1;
  Input::set_screen(window.width(), window.height(), window.pixel_ratio());

  app.start();
  FramePacer pacer;
  bool first = true;
  for (int frame = 0;; ++frame) {
    window.poll();
    Input::set_screen(window.width(), window.height(), window.pixel_ratio());
    frame_tick(app, &renderer, pacer.next_delta(), window.framebuffer_width(), window.framebuffer_height(),
               window.pixel_ratio());
    bool last = options.frames > 0 && frame + 1 >= options.frames;
    if (last && !options.screenshot.empty()) renderer.write_png(options.screenshot);
    window.swap();
    if (first) {
      first = false;
      Log::info("Desktop: first frame after " + std::to_string(process_uptime_ms()) + " ms");
    }
    if (last || window.close_requested() || quit_requested() || app.wants_exit()) break;
  }
  app.quit();
  renderer.shutdown();
  window.close();
  clear_quit_request();
  return 0;
}

}  // namespace engine
#endif
