// For tests that open GL windows: makes sure there is an X display, starting a private Xvfb
// (stopped at exit) when DISPLAY is not set.
#pragma once

namespace engine::test {

// False when there is no display and Xvfb cannot be started.
bool ensure_x_display();

}  // namespace engine::test
