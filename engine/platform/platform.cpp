// The stop flag of the windowed loops (signal handlers set it, so it is a lock-free atomic), and
// the loop of this build.
#include "engine/platform/platform.h"

#include <atomic>

#include "engine/platform/quit_request.h"

namespace engine {

namespace {
std::atomic<bool> g_quit{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void request_quit() { g_quit.store(true); }
bool quit_requested() { return g_quit.load(); }
void clear_quit_request() { g_quit.store(false); }

}  // namespace engine

namespace engine {

int run_windowed(App& app, const PlatformOptions& options) {
#ifdef __EMSCRIPTEN__
  return run_web(app, options);
#else
  return run_desktop(app, options);
#endif
}

}  // namespace engine
