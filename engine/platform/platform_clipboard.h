// The clipboards of the windowed builds (engine/core/clipboard.h is the interface the game
// uses): the GLFW window's on the desktop, the browser's on the web.
#pragma once

#include <memory>

#include "engine/core/clipboard.h"

struct GLFWwindow;

namespace engine {

#ifndef __EMSCRIPTEN__
// Reads and writes the system clipboard through the window (answers at once).
std::unique_ptr<Clipboard> make_glfw_clipboard(GLFWwindow* window);
#else
// navigator.clipboard; when the browser refuses, a box on the page shows the text to copy or
// takes a pasted one.
std::unique_ptr<Clipboard> make_web_clipboard();
#endif

}  // namespace engine
