// Render-test window: an Xvfb of our own when the environment has no display.
#include "gl_test_window.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/input.h"
#include "engine/scene/scene.h"

extern char** environ;

namespace engine::test {

namespace {

pid_t g_xvfb = 0;

void stop_xvfb() {
  if (g_xvfb > 0) {
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
    g_xvfb = 0;
  }
}

// Starts "Xvfb -displayfd" and waits for the display number it picked.
bool ensure_display() {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return true;
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                        "-nolisten", "tcp", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  int devnull = open("/dev/null", O_WRONLY);
  if (devnull >= 0) posix_spawn_file_actions_adddup2(&actions, devnull, 2);
  int rc = posix_spawnp(&g_xvfb, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (devnull >= 0) close(devnull);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    g_xvfb = 0;
    return false;
  }
  std::atexit(stop_xvfb);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    stop_xvfb();
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace

bool GlTestWindow::open(int width, int height) {
  if (!ensure_display()) return false;
  if (!window_.open(width, height, "render test", true, false)) return false;
  if (!renderer_.init()) return false;
  Input::set_screen(window_.width(), window_.height(), window_.pixel_ratio());
  return true;
}

void GlTestWindow::render(Scene& scene) {
  renderer_.render(scene, window_.framebuffer_width(), window_.framebuffer_height(),
                   window_.pixel_ratio());
  renderer_.read_pixels(pixels_, width_, height_);
  window_.swap();
}

Rgb GlTestWindow::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
  const std::uint8_t* p = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
  return {p[0], p[1], p[2]};
}

int GlTestWindow::count_differing(int x0, int y0, int x1, int y1, Rgb bg, int tolerance) const {
  int n = 0;
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x)
      if (!near(pixel(x, y), bg, tolerance)) ++n;
  return n;
}

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

Rgb rgb_of(const Color& c) {
  auto to8 = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {to8(c.r), to8(c.g), to8(c.b)};
}

}  // namespace engine::test
