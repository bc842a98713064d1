// The welcome-back panel on the shipped template: its texts for a gain and its one-tap collect.
#include "game/ui/welcome_back_window.h"

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/data/ref_units.h"
#include "game/economy/currency_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

class WelcomeBackWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
    // Preferences live in memory here, so the test neither reads nor changes stored ones.
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    // Fills the unit table by hand: id 0 is "K", ids 1 and 2 are "M". The amount check depends on
    // it, since 1530 is shown as 1.53 with the first unit.
    for (int i = 0; i < 3; ++i) {
      auto u = std::make_unique<RefUnits>();
      u->UnitsID = i;
      u->Part = i == 0 ? "K" : "M";
      RefUnits::cacheMap.Set(i, std::move(u));
    }
    UIRootTwoD::Create();
  }
  void TearDown() override {
    // The unit map is static and would otherwise carry these rows into later tests.
    RefUnits::cacheMap.Clear();
    WindowTest::TearDown();
  }
  // The gain is set once the window is open. Then 0.4 seconds of frames run, 24 at the default
  // step, and the layout is updated last so that a caller can read positions from it.
  WelcomeBackWindow* Open(const OfflineGain& g) {
    Mgr().OpenWindow<WelcomeBackWindow>();
    WelcomeBackWindow* w = WelcomeBackWindow::Instance();
    w->SetGain(g);
    Step(0.4f);
    update_ui_layout(ui_->scene);
    return w;
  }
  std::string TextAt(WelcomeBackWindow* w, std::string_view path) {
    auto* t = UiUtil::GetChildControl<engine::Text>(&w->game_object(), path);
    // A missing control gives "?", so the comparison fails with a readable value instead of
    // following a null pointer.
    return t ? t->text() : "?";
  }
};

TEST_F(WelcomeBackWindowTest, TellsTheTimeAwayTheEarningsAndWhyTheyStopped) {
  // 7325 seconds is 2 hours (7200), 2 minutes (120) and 5 seconds. Only 250 of them counted, which
  // is 4 minutes and 10 seconds, so the reason names the timer.
  WelcomeBackWindow* w = Open({7325, 250, 1530.0, false});
  EXPECT_EQ(TextAt(w, "Root/BG/Away"), "You were away for 2h2m5s.");
  EXPECT_EQ(TextAt(w, "Root/BG/Amount/Text"), "1.53K");
  EXPECT_EQ(TextAt(w, "Root/BG/Reason"),
            "Visitors pay until the income timer runs out: 4m10s of your time away counted.");
  // Counted time equals time away, so the first sentence says every second counted; the true flag
  // adds the line about the full desk. The window stays open, so SetGain must also replace texts
  // already shown.
  w->SetGain({100, 100, 12.0, true});
  EXPECT_EQ(
      TextAt(w, "Root/BG/Reason"),
      "Every second of your time away counted.\nThe ticket desk was full: upgrade the line to hold more.");
  TextMgr::Instance().UseLanguage("es");
  // The gain is set again after the language switch so that the sentence is built from the Spanish
  // text; 100 seconds becomes 1m40s.
  w->SetGain({100, 100, 12.0, false});
  EXPECT_EQ(TextAt(w, "Root/BG/Away"), "Estuviste fuera 1m40s.");
}

TEST_F(WelcomeBackWindowTest, OneTapCollectsThePotFliesTheCoinsAndCloses) {
  CurrencyMgr& c = CurrencyMgr::Instance();
  c.RefreshMaxGold(1);
  c.SetGold(100);
  // The collected sum comes from this pot and not from the gain shown in the window: 100 + 400
  // gives the 500 checked below, and the gain's 300 is not added.
  c.SetOffsetGold(400);
  WelcomeBackWindow* w = Open({600, 600, 300.0, false});
  // Recording starts after the window has opened, so just the messages caused by the tap are
  // counted. The timer reset must be the second of the two.
  MessageRecorder rec({SendType::ShowFlyCoin, SendType::ResetIncomeTimer});
  const engine::Vec3 p = w->btnCollect()->transform().position();
  Tap({p.x, p.y});
  EXPECT_DOUBLE_EQ(c.Gold(), 500.0);
  EXPECT_DOUBLE_EQ(c.OffsetGold(), 0.0);
  ASSERT_EQ(rec.messages().size(), 2u);
  EXPECT_EQ(rec.messages()[1], "ResetIncomeTimer[]");
  // Closing is given half a second of frames before the window is checked.
  Step(0.5f);
  EXPECT_FALSE(Mgr().IsOpen("WelcomeBackWindow"));
}

}  // namespace
}  // namespace curio::testing
