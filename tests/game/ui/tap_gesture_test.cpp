// Tap instead of drag: every text that tells the player to drag has a tap wording, and the
// tutorial dialog shows it while the setting is on.
#include "game/ui/tap_gesture.h"

#include <algorithm>
#include <cctype>

#include "engine/res/resources.h"
#include "engine/ui/text.h"
#include "game/data/setting_info.h"
#include "game/frame/send.h"
#include "game/ui/dialog_window.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

// Lowercases a copy so the searches below match "Drag" and "drag" alike. Each character passes
// through unsigned char because std::tolower is undefined for negative values other than EOF.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

TEST(TapGesture, EveryTextThatSaysDragHasATapWording) {
  engine::Resources::set_root(GameContentDir());
  auto english = engine::Resources::load_json("texts/en");
  ASSERT_TRUE(english.has_value());
  const auto& texts = (*english)["texts"];
  // The list decides which ids are tested; each needs a partner entry whose id is the same plus
  // ".tap".
  for (std::string_view id : TapGesture::kTapWorded) {
    SCOPED_TRACE(std::string(id));
    const std::string tap = std::string(id) + ".tap";
    // Both entries are asserted before they are read, because operator[] on a const json object
    // must not be given a missing key.
    ASSERT_TRUE(texts.contains(std::string(id)));
    ASSERT_TRUE(texts.contains(tap));
    EXPECT_NE(Lower(texts[std::string(id)].get<std::string>()).find("drag"), std::string::npos);
    EXPECT_EQ(Lower(texts[tap].get<std::string>()).find("drag"), std::string::npos);
    EXPECT_NE(Lower(texts[tap].get<std::string>()).find("tap"), std::string::npos);
  }
}

class TapGestureDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
  }
};

TEST_F(TapGestureDialogTest, TheDialogSaysTapWhileTheSettingIsOn) {
  DialogWindow* d = DialogWindow::Instance();
  ASSERT_NE(d, nullptr);
  // The control names are the numbers sent with SetDesc. Both pointers are looked up once and
  // reused in both passes, so closing the window must leave its controls alive.
  auto* merge = UiUtil::GetChildControl<engine::Text>(d->textRoot(), "6");
  auto* welcome = UiUtil::GetChildControl<engine::Text>(d->textRoot(), "0");
  ASSERT_TRUE(merge && welcome);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // The setting is in place before the window opens and before SetDesc asks for a text, so both
    // passes go through the whole path.
    SettingInfo::Instance().SetTapTap(on);
    Mgr().OpenWindow<DialogWindow>();
    Send::SendMsg(SendType::SetDesc, {Arg(6)});
    EXPECT_EQ(merge->text_id(), on ? "dialog.6.tap" : "dialog.6");
    // With the setting off the search is for "tap one", not a bare "tap", so only that phrase is
    // barred from the drag wording.
    EXPECT_EQ(Lower(std::string(merge->text())).find(on ? "drag" : "tap one"), std::string::npos);
    Send::SendMsg(SendType::SetDesc, {Arg(0)});
    EXPECT_EQ(welcome->text_id(), "dialog.0");  // no drag in it: the same text either way
    Mgr().CloseWindow<DialogWindow>();
  }
}

}  // namespace
}  // namespace curio::testing
