// The desktop clipboard through GLFW (X11 selections under Xvfb, too).
#ifndef __EMSCRIPTEN__
#include <GLFW/glfw3.h>

#include "engine/core/log.h"
#include "engine/platform/platform_clipboard.h"

namespace engine {
namespace {

class GlfwClipboard final : public Clipboard {
 public:
  explicit GlfwClipboard(GLFWwindow* window) : window_(window) {}

  void write(const std::string& text, WriteDone done) override {
    glfwSetClipboardString(window_, text.c_str());
    // GLFW reports no failure: read it back to know.
    const char* back = glfwGetClipboardString(window_);
    const bool ok = back != nullptr && text == back;
    if (!ok) Log::warning("Desktop: the clipboard did not take the text");
    if (done) done(ok ? ClipboardWrite::Copied : ClipboardWrite::Failed);
  }

  void read(ReadDone done) override {
    if (!done) return;
    const char* text = glfwGetClipboardString(window_);
    if (text == nullptr || *text == '\0') {
      done(std::nullopt);
      return;
    }
    done(std::string(text));
  }

 private:
  GLFWwindow* window_;
};

}  // namespace

std::unique_ptr<Clipboard> make_glfw_clipboard(GLFWwindow* window) {
  return std::make_unique<GlfwClipboard>(window);
}

}  // namespace engine
#endif
