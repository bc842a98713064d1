// The windowed frame loops (desktop window, browser page) that drive an App.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/headless/headless_loop.h"

namespace engine {

class App;

struct PlatformOptions {
  int width = 450;  // window size in screen coordinates (desktop), portrait by default
  int height = 800;
  std::string title = "Curio";
  int frames = 0;          // stop after this many frames (0: run until quit)
  std::string screenshot;  // PNG of the last of `frames` frames (desktop; needs frames > 0)
  bool vsync = true;
  bool visible = true;  // false: hidden window (tests, screenshots)
  // Desktop: called every frame after the window's events, before the frame (QA scripts feed
  // the pointer here). Returning false ends the run; the quit hook still runs.
  std::function<bool(std::uint64_t frame)> driver;
  // Desktop: a fixed frame step in seconds instead of the measured one (0: measured).
  float fixed_step = 0.f;
};

// Asks the desktop loop to write a PNG of the frame it draws next (QA scripts). False when no
// windowed loop runs.
bool request_screenshot(const std::string& file);

// Each frame: feed engine::Input -> Time::advance(dt) -> app.frame() -> draw Scene::current()
// -> swap. The quit hook (app.quit()) runs once on window close or SIGINT/SIGTERM. In the
// browser a hidden page may be discarded without another event, so every hide
// (visibilitychange to hidden, pagehide) runs pause(true) and then the quit hook; a page that
// comes back gets pause(false) and goes on, so there quit() can run more than once.
// Returns the process exit code.
int run_desktop(App& app, const PlatformOptions& options);
// Does not return in the browser: the page's main loop owns the frames from then on.
int run_web(App& app, const PlatformOptions& options);

// run_web in the browser build, run_desktop elsewhere.
int run_windowed(App& app, const PlatformOptions& options);

// Asks the running windowed loop to end after the current frame (the quit hook runs once).
// Safe to call from a signal handler.
void request_quit();
bool quit_requested();

}  // namespace engine
