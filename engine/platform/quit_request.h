// Internal to the windowed loops: a new loop starts without a stale stop request.
#pragma once

namespace engine {
void clear_quit_request();
}  // namespace engine
