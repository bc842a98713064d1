/*
 * Steps the app by a fixed time per frame and draws nothing, from start to quit.
 */
#include "engine/platform/headless/headless_loop.h"

#include "engine/core/input.h"
#include "engine/core/time.h"

namespace engine {

void headless_frame(App& app, float step) {
  Time::advance(step);
  app.frame();
  // Comes after the app's frame, so the app still sees input the driver injected for it.
  Input::begin_frame();
}

std::uint64_t run_headless(App& app, const HeadlessOptions& options) {
  Input::set_screen(options.screen_width, options.screen_height, options.device_pixel_ratio);
  app.start();
  std::uint64_t n = 0;
  while (options.frames == 0 || n < options.frames) {
    // Stopping here leaves frame n unrun and uncounted; wants_exit is checked after the count.
    if (options.driver && !options.driver(n)) break;
    headless_frame(app, options.step);
    ++n;
    if (app.wants_exit()) break;
  }
  app.quit();
  return n;
}

}  // namespace engine
