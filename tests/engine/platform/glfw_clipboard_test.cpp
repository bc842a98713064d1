// The desktop loop's clipboard under Xvfb: while the window is open the game's clipboard is
// the window's (a save code with its line breaks goes out and comes back whole), and once the
// window is gone the game is back on a memory clipboard.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/app.h"
#include "engine/core/clipboard.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "tests/common/xvfb_display.h"

namespace engine {
namespace {

class ClipboardApp : public App {
 public:
  void start() override {
    GameObject& cam = scene.create("Camera");
    cam.add_component<Camera>();
  }
  void frame() override {
    if (++frames != 2) return;
    Clipboard& c = Clipboard::current();
    installed_memory_seen = dynamic_cast<MemoryClipboard*>(&c) != nullptr;
    c.write(code, [this](ClipboardWrite w) { wrote = w; });
    c.read([this](const std::optional<std::string>& t) { read = t; });
  }
  void quit() override {}
  Scene scene;
  int frames = 0;
  bool installed_memory_seen = true;
  std::string code = "CURIO-SAVE-1\nAbC-_09xyz\nQRS==\n";
  std::optional<ClipboardWrite> wrote;
  std::optional<std::string> read;
};

TEST(GlfwClipboard, TheWindowsClipboardCarriesASaveCodeWholeWhileTheWindowIsOpen) {
  if (!test::ensure_x_display()) GTEST_SKIP() << "no X display";
  Time::reset();
  auto memory = std::make_unique<MemoryClipboard>();
  memory->set_text("left from before");
  Clipboard::set_current(std::move(memory));
  ClipboardApp app;
  PlatformOptions o;
  o.frames = 4;
  o.vsync = false;
  o.visible = false;
  o.width = 120;
  o.height = 200;
  ASSERT_EQ(run_desktop(app, o), 0);
  EXPECT_FALSE(app.installed_memory_seen) << "the loop installs the window's clipboard";
  ASSERT_TRUE(app.wrote.has_value());
  EXPECT_EQ(*app.wrote, ClipboardWrite::Copied);
  ASSERT_TRUE(app.read.has_value());
  EXPECT_EQ(*app.read, app.code);
  auto* after = dynamic_cast<MemoryClipboard*>(&Clipboard::current());
  ASSERT_NE(after, nullptr) << "a memory clipboard once the window is gone";
  EXPECT_EQ(after->text(), "") << "a fresh one, not the one from before the window";
}

}  // namespace
}  // namespace engine
