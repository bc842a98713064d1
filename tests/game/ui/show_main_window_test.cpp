// The areas window on its shipped templates: which rooms it lists, prices and colours that
// follow the gold, the purchase in its order, and the tutorial's step 7.
#include "game/ui/show_main_window.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/exhibit_fixture.h"

namespace curio::testing {
namespace {

// Sets up areas and gold in the models, opens the window on them and compares each row's text,
// button colour and visibility with that state. Purchases and closing go through taps on the real
// buttons, and a message recorder checks what they send and in which order. Most state is set
// before the window opens; gold is also changed while it is open, to see the rows recolour. These
// two colours are the button's tints for a room that can be paid for and one that cannot.
const engine::Color kGreen{0x2E / 255.f, 0xBB / 255.f, 0x38 / 255.f, 1.f};
const engine::Color kGrey{0x96 / 255.f, 0xA7 / 255.f, 0xC8 / 255.f, 1.f};

class ShowMainWindowTest : public ExhibitTest {
 protected:
  // Lets the opening settle before returning. The same window object serves each opening, so a
  // pointer from an earlier call stays good after a close.
  ShowMainWindow* Open() {
    Mgr().OpenWindow<ShowMainWindow>();
    Run(0.3f);
    return ShowMainWindow::Instance();
  }
  static engine::Color ButtonColour(const AreaItem& item) {
    return item.GetBtnPoint()->game_object().get_component<engine::Image>()->color();
  }
};

TEST_F(ShowMainWindowTest, BeforeAnyMapSquareTheListIsEmptyAndSaysSo) {
  ShowMainWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->areaList().size(), 5u);
  // Rows exist for all five areas from the start; the count covers only those enabled.
  EXPECT_EQ(w->CheckEnableCount(), 0);
  EXPECT_TRUE(w->txtNone()->active_self());
  AreaMgr::Instance().Unlock(0);
  Mgr().CloseWindow<ShowMainWindow>();
  Run(0.3f);
  Open();
  EXPECT_EQ(w->CheckEnableCount(), 1);
  EXPECT_FALSE(w->txtNone()->active_self());
  EXPECT_EQ(w->areaList().size(), 5u);  // made once
  for (const auto& l : log_->lines())
    if (l.level != engine::LogLevel::Info) ADD_FAILURE() << l.text;
}

TEST_F(ShowMainWindowTest, TheFirstRoomIsFreeAndGreenAtAnyGoldAndOthersRecolourWithTheGold) {
  AreaMgr::Instance().Unlock(0);
  AreaMgr::Instance().Unlock(1);
  // Set before the window opens, so the first colours come from the opening itself and not from a
  // GoldChange.
  CurrencyMgr::Instance().SetGold(0);
  ShowMainWindow* w = Open();
  const AreaItem& first = *w->areaList()[0];
  const AreaItem& second = *w->areaList()[1];
  EXPECT_EQ(first.txtName()->text(), "Porcelain Hall");
  EXPECT_EQ(first.txtPrice()->text(), "Free");
  EXPECT_NE(first.imgIcon()->sprite(), nullptr);
  EXPECT_EQ(ButtonColour(first), kGreen);
  EXPECT_EQ(second.txtPrice()->text(), "500");
  EXPECT_EQ(ButtonColour(second), kGrey);
  EXPECT_FALSE(w->areaList()[2]->CheckEnable());
  // Gold equal to the price is enough: 500 turns the 500-gold room green, and 499 below turns it
  // grey again.
  CurrencyMgr::Instance().SetGold(500);  // GoldChange while open
  EXPECT_EQ(ButtonColour(second), kGreen);
  EXPECT_EQ(ButtonColour(first), kGreen);
  CurrencyMgr::Instance().SetGold(499);
  EXPECT_EQ(ButtonColour(second), kGrey);
}

TEST_F(ShowMainWindowTest, ShortOfGoldTheBuyButtonOnlyShowsTheTip) {
  AreaMgr::Instance().Unlock(1);
  CurrencyMgr::Instance().SetGold(100);
  ShowMainWindow* w = Open();
  MessageRecorder rec({SendType::UnlockRefreshArea});
  TapControl(w->areaList()[1]->GetBtnPoint());
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(hud_->tipsText()->text(), "Not Enough Money!");
  // Unlock(1) takes a position in the list and GetAreaByIndex an id, here 102 for position 1.
  // Unlock only puts the room on the list; AreaUnlock() stays false until it is bought.
  EXPECT_FALSE(AreaMgr::Instance().GetAreaByIndex(102)->AreaUnlock());
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 100);
  EXPECT_TRUE(Mgr().IsOpen("ShowMainWindow"));
}

TEST_F(ShowMainWindowTest, AtStepSevenTheHandTapsTheFirstRoomWhichMustBeBoughtBeforeClosing) {
  BattleMgr& battle = BattleMgr::Instance();
  battle.SetGuideIndex(7);
  AreaMgr::Instance().Unlock(0);
  // Too little for the 500-gold room, yet the first room is free.
  CurrencyMgr::Instance().SetGold(480);
  MessageRecorder rec(
      {SendType::SetGuide, SendType::GoldChange, SendType::UnlockRefreshArea, SendType::RefreshGuide});
  ShowMainWindow* w = Open();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"SetGuide[true]"});
  ASSERT_TRUE(Shown(&hud_->guide()->transform()));
  EXPECT_TRUE(HandBeside(w->GetFirstItem()));

  // At step 7 the close button does nothing; the wait rules out a close that is merely slow.
  TapControl(w->btnClose());
  Run(0.3f);
  EXPECT_TRUE(Mgr().IsOpen("ShowMainWindow"));

  rec.clear();
  engine::Analytics::current().clear_recent();
  TapControl(w->areaList()[0]->GetBtnPoint());
  // A free purchase still reports gold, with the same amount before and after. The guide is hidden
  // and refreshed only after the room is unlocked.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"GoldChange[480,480]", "UnlockRefreshArea[0]",
                                                      "SetGuide[false]", "RefreshGuide[]"}));
  EXPECT_EQ(Events(), std::vector<std::string>{"UnlockRoom:101"});
  EXPECT_EQ(battle.GuideIndex(), 8);
  EXPECT_TRUE(area_->AreaUnlock());
  // Buying closes the window at once as far as IsOpen goes, while its object turns inactive only
  // after the closing time.
  EXPECT_FALSE(Mgr().IsOpen("ShowMainWindow"));
  EXPECT_FALSE(Shown(&hud_->guide()->transform()));
  Run(0.3f);
  EXPECT_FALSE(w->game_object().active_self());

  // Opened again: the room shows its open mark instead of a button.
  Open();
  EXPECT_FALSE(w->areaList()[0]->GetBtnPoint()->game_object().active_self());
  EXPECT_TRUE(w->areaList()[0]->imgUnlock()->active_self());
  // The tutorial has moved on to step 8, so the same button closes the window now.
  TapControl(w->btnClose());
  EXPECT_FALSE(Mgr().IsOpen("ShowMainWindow"));
}

}  // namespace
}  // namespace curio::testing
