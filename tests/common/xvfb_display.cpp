// Starts "Xvfb -displayfd" once per process and points DISPLAY at it.
#include "tests/common/xvfb_display.h"

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Keeps a DISPLAY that is already set; otherwise spawns Xvfb, reads the display number it chose
// from a pipe, exports it and has the server stopped at exit. g_xvfb holds the child's pid between
// those steps, with 0 meaning there is nothing to stop.
extern char** environ;

namespace engine::test {

namespace {

pid_t g_xvfb = 0;

void stop_xvfb() {
  if (g_xvfb > 0) {
    kill(g_xvfb, SIGTERM);
    // Reaps the child, so exit waits until the server has ended.
    waitpid(g_xvfb, nullptr, 0);
    g_xvfb = 0;
  }
}

}  // namespace

bool ensure_x_display() {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return true;
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                        "1024x1024x24", "-nolisten",  "tcp",      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  int devnull = open("/dev/null", O_WRONLY);
  if (devnull >= 0) posix_spawn_file_actions_adddup2(&actions, devnull, 2);
  int rc = posix_spawnp(&g_xvfb, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (devnull >= 0) close(devnull);
  // The parent's write end must be closed before the read loop: if Xvfb dies without writing,
  // read() then returns 0 instead of blocking for ever.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    g_xvfb = 0;
    return false;
  }
  std::atexit(stop_xvfb);
  // Xvfb writes the display number it picked, then a newline, once it accepts clients.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    stop_xvfb();
    return false;
  }
  // Reading "99" gives ":99". The final 1 overwrites a DISPLAY that is set but empty, which also
  // gets this far.
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace engine::test
