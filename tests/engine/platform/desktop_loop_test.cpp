// The desktop loop under Xvfb: frame order, the screenshot after N frames, and the quit hook
// on a signal.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/demo_app.h"
#include "engine/platform/platform.h"
#include "engine/scene/camera.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "tests/common/xvfb_display.h"

namespace engine {
namespace {

class CountingApp : public App {
 public:
  void start() override {
    ++starts;
    GameObject& cam = scene.create("Camera");
    cam.transform().set_position({0, 0, -5});
    cam.add_component<Camera>().clear_colour = {0.f, 0.5f, 0.f, 1.f};
  }
  void frame() override {
    ++frames;
    dt_sum += Time::unscaled_delta();
    if (frames == raise_at) std::raise(SIGTERM);
  }
  void quit() override {
    ++quits;
    frames_at_quit = frames;
  }
  Scene scene;
  int starts = 0, frames = 0, quits = 0, frames_at_quit = -1, raise_at = -1;
  double dt_sum = 0;
};

class DesktopLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::ensure_x_display()) GTEST_SKIP() << "no X display";
    Time::reset();
  }
  PlatformOptions options(int frames) {
    PlatformOptions o;
    o.frames = frames;
    o.vsync = false;
    o.width = 120;
    o.height = 200;
    return o;
  }
};

std::vector<unsigned char> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(DesktopLoopTest, RunsTheFramesThenWritesTheScreenshotAndQuitsOnce) {
  CountingApp app;
  std::string png = testing::TempDir() + "desktop_loop_test.png";
  std::remove(png.c_str());
  PlatformOptions o = options(5);
  o.screenshot = png;
  ASSERT_EQ(run_desktop(app, o), 0);
  EXPECT_EQ(app.starts, 1);
  EXPECT_EQ(app.frames, 5);
  EXPECT_EQ(app.quits, 1);
  EXPECT_GT(app.dt_sum, 0.0);
  EXPECT_EQ(Input::screen_width(), 120);
  auto bytes = read_file(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  // IHDR: width and height, big-endian, at offsets 16 and 20.
  auto be32 = [&](size_t at) {
    return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  EXPECT_EQ(be32(16), 120);
  EXPECT_EQ(be32(20), 200);
}

TEST_F(DesktopLoopTest, SigtermEndsTheLoopThroughTheQuitHook) {
  CountingApp app;
  app.raise_at = 3;
  ASSERT_EQ(run_desktop(app, options(0)), 0);
  EXPECT_EQ(app.frames, 3);  // the frame in progress finishes, then the loop stops
  EXPECT_EQ(app.quits, 1);
  EXPECT_EQ(app.frames_at_quit, 3);
  EXPECT_FALSE(quit_requested());  // the next loop starts clean
}

TEST_F(DesktopLoopTest, DemoSceneRendersAPicture) {
  auto demo = make_demo_app();
  std::string png = testing::TempDir() + "demo.png";
  PlatformOptions o = options(3);
  o.width = 450;
  o.height = 800;
  o.screenshot = png;
  ASSERT_EQ(run_desktop(*demo, o), 0);
  EXPECT_GT(std::filesystem::file_size(png), 10000u);  // a real picture, not a flat colour
}

TEST(DemoApp, ButtonClickRecoloursTheCentrePieceAndSetsOffABurst) {
  LogCapture log;
  Input::reset();
  Input::set_screen(450, 800, 1.f);
  Time::reset();
  auto demo = make_demo_app();
  demo->start();
  auto step = [&] {
    Time::advance(1.f / 60.f);
    demo->frame();
    Input::begin_frame();
  };
  step();
  Scene* scene = Scene::current();
  ASSERT_NE(scene, nullptr);
  auto* centre = scene->find("Demo/Centre")->get_component<MeshRenderer>();
  ASSERT_NE(centre, nullptr);
  ASSERT_NE(scene->find("DemoCanvas/Button"), nullptr);
  Color before = centre->colour;
  // The button spans 420 x 110 units from 40 units above the bottom: 0.6 px per unit here.
  Input::inject_down(225.f, 800.f - 50.f);
  step();
  Input::inject_up(225.f, 800.f - 50.f);
  step();
  EXPECT_TRUE(log.contains("Demo: button clicked 1"));
  EXPECT_FALSE(centre->colour == before);
  EXPECT_NE(scene->find("Demo/Burst"), nullptr);
  // The burst removes itself once its particles are gone.
  for (int i = 0; i < 120; ++i) step();
  EXPECT_EQ(scene->find("Demo/Burst"), nullptr);
  // A press elsewhere is not a click.
  Input::inject_down(225.f, 100.f);
  step();
  Input::inject_up(225.f, 100.f);
  step();
  EXPECT_FALSE(log.contains("Demo: button clicked 2"));
  demo->quit();
}

}  // namespace
}  // namespace engine
