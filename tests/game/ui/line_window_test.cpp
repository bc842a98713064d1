// The line window on the shipped template: what it shows, the upgrade, the tutorial's close
// and the two roundings of the countdown.
#include "game/ui/line_window.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/text_mgr.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/show_room_info.h"
#include "game/ui/dialog_window.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/sell_fixture.h"

namespace curio::testing {
namespace {

// Opens the line window over the running model and checks its texts, gauges and buttons against
// the gold, level and countdown behind them. Taps on its buttons change the model, and the window
// is read again after a frame or a refresh message. Expected amounts go through the same formatter
// as the window, so the tests pin the values rather than the number format.
class LineWindowTest : public SellTest {
 protected:
  // Waits out the pop-in so that the window is at full scale before its controls are tapped.
  LineWindow* Open() {
    Mgr().OpenWindow<LineWindow>();
    Run(0.3f);
    return LineWindow::Instance();
  }
  // Gauge amounts keep the default for zero, while prices pass false; the expected text must use
  // the same choice as the window.
  static std::string Money(double v, bool zero = true) {
    return ToolMgr::Instance().ACNum(v, zero, false, 3);
  }
};

TEST_F(LineWindowTest, LevelOneWithUncollectedGoldShowsGaugesPriceAndTheGreyButton) {
  CurrencyMgr::Instance().SetOffsetGold(1200);
  LineWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->txtLevel()->text(), "Level 1");
  // 1200 of the 5000 that level one can hold is 0.24.
  EXPECT_FLOAT_EQ(w->sldGoldPercent()->value(), 0.24f);
  EXPECT_EQ(w->txtGoldPercent()->text(), Money(1200) + " / " + Money(5000));
  // Both additions are what the next level brings: the limit goes from 5000 to 10000 and the time
  // from 3600 to 5400 seconds.
  EXPECT_EQ(w->txtGoldAdd()->text(), "+" + Money(5000));
  EXPECT_EQ(w->txtTimeAdd()->text(), "+" + ToolMgr::Instance().TimeToString(1800));
  EXPECT_EQ(w->txtPrice()->text(), Money(3000, false));
  EXPECT_EQ(w->upgradeSprite(), "anniu 4");
  // The window popped in from nothing.
  EXPECT_FLOAT_EQ(w->transform().local_scale().x, 1.f);
}

TEST_F(LineWindowTest, UpgradingFromLevelOneCollectsPaysAndRestartsTheCountdown) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.SetGold(3000);
  currency.SetOffsetGold(1200);
  LineWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // Gold exactly equal to the price is enough to enable the upgrade.
  EXPECT_EQ(w->upgradeSprite(), "anniu 2");
  TapControl(w->btnUpgrade());
  Frame();
  const ShowRoomInfo* line = WorldMgr::Instance().GetShowRoomInfo();
  EXPECT_EQ(WorldMgr::Instance().GetLevel(), 2);
  // The uncollected gold is paid in as part of the upgrade: 3000 + 1200 - 3000 leaves 1200.
  EXPECT_DOUBLE_EQ(currency.Gold(), 1200.0);
  EXPECT_DOUBLE_EQ(currency.OffsetGold(), 0.0);
  EXPECT_DOUBLE_EQ(currency.maxGold(), 10000.0);
  EXPECT_FLOAT_EQ(line->maxIncomeTime(), 5400.f);
  EXPECT_FLOAT_EQ(line->IncomeTimer(), 0.f);
  EXPECT_NEAR(WorldMgr::Instance().GetPrice(), 3600.0, 0.01);
  EXPECT_EQ(w->txtLevel()->text(), "Level 2");
  EXPECT_EQ(w->txtPrice()->text(), Money(WorldMgr::Instance().GetPrice(), false));
  EXPECT_EQ(w->txtGoldPercent()->text(), Money(0) + " / " + Money(10000));
  // The 1200 left does not cover the new price of 3600, so the button turns grey again.
  EXPECT_EQ(w->upgradeSprite(), "anniu 4");
}

TEST_F(LineWindowTest, TheLevelTextFollowsALanguageChangeAtTheNextRefresh) {
  LineWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->txtLevel()->text(), "Level 1");
  ASSERT_TRUE(TextMgr::Instance().UseLanguage("de"));
  Send::SendMsg(SendType::RefreshLineWindow);
  EXPECT_EQ(w->txtLevel()->text(), "Stufe 1");
  // The text manager is shared, so English is put back for later tests. The check above is
  // non-fatal, so a mismatch there still reaches this line.
  ASSERT_TRUE(TextMgr::Instance().UseLanguage("en"));
}

TEST_F(LineWindowTest, UpgradingWithoutTheGoldTipsAndChangesNothing) {
  // One coin short of the price of 3000. The recorder also listens for UpgradeLine, so the lone
  // tip proves that no upgrade was sent.
  CurrencyMgr::Instance().SetGold(2999);
  LineWindow* w = Open();
  MessageRecorder rec({SendType::EnableTips, SendType::UpgradeLine});
  TapControl(w->btnUpgrade());
  Frame();
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"EnableTips[enum]"}));
  EXPECT_EQ(WorldMgr::Instance().GetLevel(), 1);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 2999.0);
}

TEST_F(LineWindowTest, ClosingAtStepThirteenLeadsToTheSellRoomOrToTextEleven) {
  for (bool shop : {true, false}) {
    SCOPED_TRACE(shop ? "sell-room tutorial on" : "sell-room tutorial off");
    // Set on each pass, because closing the window moves the index on to 14.
    BattleMgr::Instance().SetGuideIndex(13);
    BattleMgr::Instance().SetCanGuideShop(shop);
    LineWindow* w = Open();
    MessageRecorder rec({SendType::SetCameraToSell, SendType::SetDesc});
    TapControl(w->btnClose());
    Run(0.4f);
    EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 14);
    EXPECT_FALSE(Mgr().IsOpen("LineWindow"));
    EXPECT_TRUE(Mgr().IsOpen("DialogWindow"));
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{shop ? "SetCameraToSell[]" : "SetDesc[11]"}));
    // Leaves the dialog closed, so the next pass and the last check can tell whether it was opened
    // anew.
    Mgr().CloseWindow("DialogWindow");
    Run(0.4f);
  }
  // Past the tutorial the close button only closes.
  LineWindow* w = Open();
  TapControl(w->btnClose());
  Run(0.4f);
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 14);
  EXPECT_FALSE(Mgr().IsOpen("DialogWindow"));
}

TEST_F(LineWindowTest, TheTimeRoundsDownOnOpeningAndUpWhileRunning) {
  // A copy on display starts the income countdown.
  ItemInfo* bowl = ItemMgr::Instance().GetInfoByIndex(101);
  ASSERT_NE(bowl, nullptr);
  bowl->SetItemShowingLevel(1);
  // Half a second of countdown leaves about 3599.5 seconds, a fraction on which rounding down and
  // rounding up differ.
  Run(0.5f);
  const float left = WorldMgr::Instance().GetShowRoomInfo()->maxIncomeTime() -
                     WorldMgr::Instance().GetShowRoomInfo()->IncomeTimer();
  ASSERT_GT(left, 3599.f);
  ASSERT_LT(left, 3600.f);
  // Opened without Open(), whose frames would replace the opening text before it could be read.
  Mgr().OpenWindow<LineWindow>();
  LineWindow* w = LineWindow::Instance();
  EXPECT_EQ(w->txtTime()->text(), ToolMgr::Instance().TimeToString(3599));
  // One frame takes off only a sixtieth of a second, so the time left stays above 3599 and now
  // rounds up to 3600.
  Frame();
  EXPECT_EQ(w->txtTime()->text(), ToolMgr::Instance().TimeToString(3600));
  EXPECT_NEAR(w->sldTimePercent()->value(), left / 3600.f, 1e-3);
}

}  // namespace
}  // namespace curio::testing
