// Every shipped window template builds cleanly, carries its window class and its WindowInfo,
// and lands in the layer it asks for.
#include "engine/core/log.h"
#include "game/ui/framework_windows.h"
#include "game/ui/window_info.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

// Opens each window template by name and checks that nothing was logged, that the window reports
// the expected type name, that it hangs under the root of its layer and that its listed child
// paths resolve. Each row of kShipped becomes a test of its own, run against the shipped content.
// A last test leaves the table aside and reaches a window through Instance() without opening it.
struct ShippedCase {
  const char* name;
  WindowType layer;
  // Paths start at the window's own transform. The check stops at the first nullptr, and entries a
  // row leaves out are nullptr as well.
  const char* controls[4];
};

const ShippedCase kShipped[] = {
    {"DialogWindow",
     WindowType::Modal,
     {"Root/Guide", "Root/Guide/Desc/TextRoot", "Root/Guide/btnNext", nullptr}},
    {"ShopWindow", WindowType::Modal, {"Root/BG", "Root/BG/btnClose", "Root/BG/Tool/btnAD", nullptr}},
    {"LoadingWindow", WindowType::System, {"Root", nullptr}},
    {"BattleWindow", WindowType::Normal, {"Root", nullptr}},
    {"SettingWindow",
     WindowType::System,
     {"Root/BG/btnClose", "Root/BG/View/Rows/Sound/Volume", "Root/BG/View/Rows/TapTap/btnToggle", nullptr}},
    {"GameOverWindow", WindowType::Normal, {"Root", nullptr}},
};

class ShippedWindowTest : public WindowTest, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedWindowTest, BuildsWithoutComplaintsInItsLayer) {
  const ShippedCase& c = GetParam();
  UseShippedContent();
  UIRootTwoD::Create();
  // A captured line fails the test whatever its level, so capture starts only after the UI root
  // has been made.
  engine::LogCapture log;
  Mgr().OpenWindow(c.name);
  Step(0.5f);
  for (const auto& l : log.lines()) ADD_FAILURE() << l.text;
  BaseWindow* w = Mgr().GetWindow(c.name);
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->type_name(), c.name);
  EXPECT_EQ(w->transform().parent(), UIRootTwoD::Instance()->LayerRoot(c.layer));
  for (const char* path : c.controls) {
    if (path == nullptr) break;
    EXPECT_NE(w->transform().find(path), nullptr) << path;
  }
  Mgr().CloseWindow(c.name);
  Step(0.5f);
  EXPECT_FALSE(w->game_object().active_self());
}

// The window name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, ShippedWindowTest, ::testing::ValuesIn(kShipped),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WindowTest, ConcreteWindowsFindThemselvesThroughTheirInstance) {
  UseShippedContent();
  LoadingWindow* loading = LoadingWindow::Instance();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(LoadingWindow::Instance(), loading);
  EXPECT_EQ(Mgr().GetWindow("LoadingWindow"), loading);
  // Instance() hands out the window without showing it, so its object is still inactive.
  EXPECT_FALSE(loading->game_object().active_self());
}

}  // namespace
}  // namespace curio::testing
