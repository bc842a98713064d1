// The sell window and the shipped sell counter together: choosing a kind, price steps, listing,
// the sixth listing, cancel and close.
#include "game/ui/sell_window.h"

#include "engine/scene/render_components.h"
#include "engine/ui/text.h"
#include "game/data/ref_sundries.h"
#include "game/economy/tool_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/sundries_mgr.h"
#include "game/scene/sell_view.h"
#include "tests/game/ui/sell_fixture.h"

namespace curio::testing {
namespace {

// Puts the window and the counter in one scene without the world around them. A tap on a list
// entry sends SelectSundries, forward_ hands it to view_, and the tests then click the counter's
// own buttons and read the result from the window, the counter or WorldMgr.
class SellWindowTest : public SellTest {
 protected:
  void SetUp() override {
    SellTest::SetUp();
    engine::GameObject* counter = MakeWorldPart("ShopView");
    ASSERT_NE(counter, nullptr);
    view_ = std::make_unique<SellView>(*counter);
    view_->SetEnable(true);
    // The world scene root forwards the selection to the counter.
    forward_ = std::make_unique<PayloadProbe>(SendType::SelectSundries, [this](Payload p) {
      // The entry is optional in the message: a payload that holds the flag alone reaches the
      // counter with a null entry, and the size test keeps index 1 from being read when it is
      // absent.
      view_->SelectSundries(PayloadGet<bool>(p, 0), p.size() > 1 ? PayloadGet<SundriesItem*>(p, 1) : nullptr);
    });
  }
  void TearDown() override {
    // The probe goes first because its lambda calls through view_. A selection message that
    // arrived after view_ was reset would dereference a null pointer.
    forward_.reset();
    view_.reset();
    SellTest::TearDown();
  }
  static SundriesItemInfo* Kind(const char* name) { return SundriesMgr::Instance().GetInfoByName(name); }
  SellWindow* Open() {
    Mgr().OpenWindow<SellWindow>();
    Run(0.3f);
    return SellWindow::Instance();
  }
  // Compares info pointers, not names, which works because Kind hands out the manager's own
  // objects. The returned entry still belongs to the window's list.
  SundriesItem* Entry(SellWindow* w, const SundriesItemInfo* info) {
    for (const auto& e : w->itemList())
      if (e->info() == info) return e.get();
    return nullptr;
  }
  // Taps the kind's entry in the list, as a player would.
  SundriesItem* Select(SellWindow* w, const SundriesItemInfo* info) {
    SundriesItem* e = Entry(w, info);
    // ASSERT_NE can be used only in functions that return void, so the helper records the failure
    // and leaves by itself before the null entry is dereferenced.
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return nullptr;
    TapControl(e->btnSelect());
    Frame();
    return e;
  }
  std::string CounterPrice() const { return view_->txtPrice()->text(); }
  // Red alone serves as the measure of the price colour: 0 at or below the base price, rising with
  // the entry's GetPercent up to 1.
  float CounterRed() const { return view_->txtPrice()->color().r; }
  // Builds the expected text with the same formatter the game has, so a comparison checks the
  // amount and the dollar prefix, not the rules of number notation.
  static std::string Dollars(double v) { return "$ " + ToolMgr::Instance().ACNum(v, true, false, 3); }

  std::unique_ptr<SellView> view_;
  std::unique_ptr<PayloadProbe> forward_;
};

TEST_F(SellWindowTest, WithNoSundriesOnlyTheNoneTextShows) {
  SellWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // The list has an entry for each kind even when the player owns none. Emptiness therefore shows
  // in FirstShownItem being null, not in the size of the list.
  EXPECT_EQ(w->itemList().size(), SundriesMgr::Instance().ItemInfoList().size());
  EXPECT_EQ(w->FirstShownItem(), nullptr);
  EXPECT_TRUE(Shown(&w->txtNone()->transform()));
}

TEST_F(SellWindowTest, SelectingShowsModelNameAmountAndTheBasePriceInBlack) {
  Kind("RustyKey")->SetSundriesCount(4);
  Kind("ChippedTeapot")->SetSundriesCount(2);
  SellWindow* w = Open();
  EXPECT_FALSE(Shown(&w->txtNone()->transform()));
  SundriesItem* key = Select(w, Kind("RustyKey"));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(w->offsetItem(), key);
  EXPECT_FALSE(Shown(key->btnSelect()));
  ASSERT_NE(view_->shownModel(), nullptr);
  EXPECT_EQ(view_->shownModel()->name(), "RustyKey");
  EXPECT_EQ(view_->txtName()->text, "Rusty Key");
  EXPECT_EQ(view_->txtCount()->text(), "Amount: 4");
  // Four keys worth 5 each give a base price of 20. The two teapots further down come to 24, so 12
  // each.
  EXPECT_EQ(CounterPrice(), Dollars(20));
  EXPECT_FLOAT_EQ(CounterRed(), 0.f);
  EXPECT_TRUE(Shown(view_->btnSell()));
  // A second selection replaces model, name and price; the first entry shows again.
  Select(w, Kind("ChippedTeapot"));
  EXPECT_EQ(view_->shownModel()->name(), "ChippedTeapot");
  EXPECT_EQ(view_->txtName()->text, "Chipped Teapot");
  EXPECT_EQ(CounterPrice(), Dollars(24));
  EXPECT_TRUE(Shown(key->btnSelect()));
}

TEST_F(SellWindowTest, RaisesStepOneGoldPerUnitUntilTheChanceReachesItsFloor) {
  // 4 units of a kind worth 5: base 20.
  Kind("RustyKey")->SetSundriesCount(4);
  SellWindow* w = Open();
  SundriesItem* key = Select(w, Kind("RustyKey"));
  // One click adds one gold for each of the 4 units, so five clicks take the price from 20 to 20 +
  // 5 * 4 = 40.
  for (int i = 0; i < 5; ++i) view_->btnAdd()->click();
  EXPECT_DOUBLE_EQ(key->offsetPrice(), 40.0);
  EXPECT_EQ(SellInfo::SaleChance(20, key->offsetPrice(), 4), 70);
  // The colour spans 60 points of chance. Five clicks use up 10 of them and thirty use all 60,
  // which is two points a click.
  EXPECT_FLOAT_EQ(key->GetPercent(), 10.f / 60.f);
  EXPECT_EQ(CounterPrice(), Dollars(40));
  EXPECT_FLOAT_EQ(CounterRed(), 10.f / 60.f);
  // Counting on from 5 makes thirty clicks in all: 20 + 30 * 4 = 140, the price at which
  // GetPercent reaches 1. The click after the loop must then leave the price alone.
  for (int i = 5; i < 30; ++i) view_->btnAdd()->click();
  EXPECT_DOUBLE_EQ(key->offsetPrice(), 140.0);
  EXPECT_FLOAT_EQ(key->GetPercent(), 1.f);
  view_->btnAdd()->click();
  EXPECT_DOUBLE_EQ(key->offsetPrice(), 140.0);
  EXPECT_FLOAT_EQ(CounterRed(), 1.f);
}

TEST_F(SellWindowTest, LowersStopAtOneGoldAndStayBlack) {
  Kind("RustyKey")->SetSundriesCount(4);
  SellWindow* w = Open();
  SundriesItem* key = Select(w, Kind("RustyKey"));
  for (int i = 0; i < 11; ++i) view_->btnDecrease()->click();
  // The floor is 1 and not 0, so even a stack lowered as far as it goes keeps a price. Below the
  // base of 20 the red part stays at 0 instead of going negative.
  EXPECT_DOUBLE_EQ(key->offsetPrice(), 1.0);
  EXPECT_EQ(CounterPrice(), Dollars(1));
  EXPECT_FLOAT_EQ(CounterRed(), 0.f);
}

TEST_F(SellWindowTest, SellingListsTheStackOnTheBoardAndReportsIt) {
  Kind("ChippedTeapot")->SetSundriesCount(2);
  SellWindow* w = Open();
  Select(w, Kind("ChippedTeapot"));
  view_->btnAdd()->click();
  view_->btnSell()->click();
  Frame();
  ASSERT_EQ(WorldMgr::Instance().GetSellDic().size(), 1u);
  // The base of 24 plus one click for two units gives 26, so the listing carries the asked price
  // and not the base value.
  EXPECT_DOUBLE_EQ(WorldMgr::Instance().GetSellDic()[0].price, 26.0);
  EXPECT_TRUE(Kind("ChippedTeapot")->OnSell());
  EXPECT_EQ(Store().get_int("ON_SELL_ChippedTeapot"), 1);
  // The fixture clears the recent events at the end of its set-up, so comparing the whole list
  // also proves that selecting and raising the price report nothing.
  EXPECT_EQ(Events(), (std::vector<std::string>{"AddSell:3"}));
  EXPECT_EQ(w->offsetItem(), nullptr);
  EXPECT_EQ(view_->shownModel(), nullptr);
  EXPECT_FALSE(Shown(view_->btnSell()));
  // Slot 0 shows the teapot's picture and the asking price; the kind stays out of the list.
  engine::Transform* slot = w->sellRoot()->child(0);
  // Child 0 of a slot holds the pictures, found by the name of the kind, and child 1 holds the
  // price. Only the picture of the listed kind may be visible.
  EXPECT_TRUE(Shown(slot->child(0)->find("ChippedTeapot")));
  EXPECT_FALSE(Shown(slot->child(0)->find("RustyKey")));
  EXPECT_EQ(slot->child(1)->game_object().get_component<engine::Text>()->text(),
            "$ " + ToolMgr::Instance().ACNum(26, false, false, 3));
  EXPECT_FALSE(Shown(w->sellRoot()->child(1)->child(1)));
  // The teapots were the only stack, so listing them empties the list and brings the none text
  // back.
  EXPECT_EQ(w->FirstShownItem(), nullptr);
  EXPECT_TRUE(Shown(&w->txtNone()->transform()));
}

TEST_F(SellWindowTest, ASixthListingIsRefusedAndStaysOnTheCounter) {
  const char* kinds[] = {"RustyKey", "OldCoin", "ChippedTeapot", "Candlestick", "GiltFrame", "MusicBox"};
  for (const char* k : kinds) Kind(k)->SetSundriesCount(1);
  SellWindow* w = Open();
  for (int i = 0; i < 5; ++i) {
    // Each round has to select again because a successful sale clears the window's selection.
    Select(w, Kind(kinds[i]));
    view_->btnSell()->click();
    Frame();
  }
  ASSERT_EQ(WorldMgr::Instance().GetSellDic().size(), 5u);
  SundriesItem* box = Select(w, Kind("MusicBox"));
  view_->btnSell()->click();
  Frame();
  EXPECT_EQ(WorldMgr::Instance().GetSellDic().size(), 5u);
  EXPECT_FALSE(Kind("MusicBox")->OnSell());
  // A refused listing must not run the clean-up of a sale: entry, model and sell button stay, so
  // the player can still cancel.
  EXPECT_EQ(w->offsetItem(), box);
  EXPECT_EQ(view_->shownModel()->name(), "MusicBox");
  EXPECT_TRUE(Shown(view_->btnSell()));
}

TEST_F(SellWindowTest, CancelReturnsTheKindToTheListAtItsBaseValue) {
  Kind("OldCoin")->SetSundriesCount(3);
  SellWindow* w = Open();
  SundriesItem* coin = Select(w, Kind("OldCoin"));
  view_->btnAdd()->click();
  view_->btnCancel()->click();
  Frame();
  EXPECT_EQ(w->offsetItem(), nullptr);
  EXPECT_TRUE(Shown(coin->btnSelect()));
  // Three coins have a base of 24 and the click raised that to 27. Reading 24 shows that cancel
  // drops the raised price along with the selection.
  EXPECT_DOUBLE_EQ(coin->offsetPrice(), 24.0);
  EXPECT_EQ(view_->shownModel(), nullptr);
  EXPECT_FALSE(view_->txtName()->visible);
  EXPECT_FALSE(view_->price()->active_in_hierarchy());
  EXPECT_TRUE(WorldMgr::Instance().GetSellDic().empty());
}

TEST_F(SellWindowTest, ClosingWithASelectionGoesBackToTheMuseumAndListsTheKindAgain) {
  Kind("Gramophone")->SetSundriesCount(1);
  // The state is set to Sell first, so that finding Show after the close proves the window made
  // the switch.
  BattleMgr::Instance().SwitchState(BattleState::Sell);
  SellWindow* w = Open();
  Select(w, Kind("Gramophone"));
  view_->btnAdd()->click();
  view_->btnClose()->click();
  Run(0.5f);
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
  EXPECT_FALSE(Mgr().IsOpen("SellWindow"));
  EXPECT_EQ(view_->shownModel(), nullptr);
  EXPECT_FALSE(Shown(view_->btnSell()));
  // Window and entry are both fetched again, because pointers from before the close are not relied
  // on. The price had been raised to 46, so 45 means the entry was reset.
  w = Open();
  SundriesItem* g = Entry(w, Kind("Gramophone"));
  EXPECT_EQ(w->offsetItem(), nullptr);
  EXPECT_TRUE(Shown(g->btnSelect()));
  EXPECT_DOUBLE_EQ(g->offsetPrice(), 45.0);
}

}  // namespace
}  // namespace curio::testing
