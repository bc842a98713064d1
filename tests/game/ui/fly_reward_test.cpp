// The flying reward hosted by the shipped HUD and its window: when it shows and what it offers,
// its hover cycle and departure, hiding at a mode change, and the advert that pays for it.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_mgr.h"
#include "game/ui/fly_reward_proxy.h"
#include "game/ui/fly_reward_window.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/sell_fixture.h"

namespace curio::testing {
namespace {

// Drives the reward object the HUD built through messages and simulated frames, then the window
// that a tap on it opens. SetUp puts one copy on display because the offer is refused while income
// is zero. The reward tests read the proxy's state after each message or wait. The window tests
// skip the flight, open the window with a type and an amount, and settle the advert through the
// test's own ads object. Waits are chosen to outlast the animation or delay they cover, so a
// longer animation needs a longer wait here.
class FlyRewardTest : public SellTest {
 protected:
  void SetUp() override {
    SellTest::SetUp();
    // The HUD builds its own.
    proxy_ = dynamic_cast<FlyRewardProxy*>(hud_->flyRewardProxy());
    // The cast gives null if the HUD hosts another kind of proxy; the fatal assertion then keeps
    // the test bodies from dereferencing it.
    ASSERT_NE(proxy_, nullptr);
    // One copy on display: the museum earns.
    ItemMgr::Instance().GetInfoByIndex(101)->SetItemShowingLevel(1);
    ASSERT_GT(WorldMgr::Instance().GetIncome(), 0.0);
  }
  // Returns the name of the first active model in list order, or an empty string when none is
  // active, so comparing it with a name also fails if nothing is shown.
  std::string ShownModel() const {
    for (const auto& m : proxy_->rewardModelList())
      if (m->game_object().active_self()) return m->game_object().name();
    return "";
  }
  FlyRewardProxy* proxy_ = nullptr;
};

// The waits add up to 59 and then 60.5 seconds, on either side of the minute, with enough slack
// for the rounding of many small frame steps.
TEST_F(FlyRewardTest, TheBoostClockBringsTheRewardAfterAMinuteInTheMuseum) {
  EXPECT_FALSE(proxy_->visible());
  Run(59.f);
  EXPECT_FALSE(proxy_->visible());
  Run(1.5f);
  EXPECT_TRUE(proxy_->visible());
}

// Takes back the copy SetUp displayed, then sends the message directly, so the refusal is seen
// without waiting for the clock.
TEST_F(FlyRewardTest, NothingShowsWithoutIncome) {
  ItemMgr::Instance().GetInfoByIndex(101)->SetItemShowingLevel(0);
  Send::SendMsg(SendType::ShowFlyReward);
  EXPECT_FALSE(proxy_->visible());
}

TEST_F(FlyRewardTest, ACoinRewardIsTenMinutesOfTheIncomeWhenItShows) {
  // While the boost runs only gold is offered.
  Send::SendMsg(SendType::OpenBoost);
  ASSERT_TRUE(WorldMgr::Instance().BoostOpen());
  // A single draw could give Coin by luck. If both offers still had even odds, twelve Coins in a
  // row would come up once in 4096 runs.
  for (int i = 0; i < 12; ++i) {
    Send::SendMsg(SendType::ShowFlyReward);
    EXPECT_EQ(proxy_->curRewardType(), FlyRewardType::Coin);
    EXPECT_EQ(ShownModel(), "Bonus_3");
  }
  const double income = WorldMgr::Instance().GetIncome();
  // Income counts per second, so ten minutes is a factor of 600: an income of 2 would offer 1200.
  EXPECT_DOUBLE_EQ(proxy_->reward(), income * 600.0);
  // More income later does not change the offer on screen.
  ItemMgr::Instance().GetInfoByIndex(102)->SetItemShowingLevel(1);
  // Without a real rise in income here, the unchanged amount in the window would prove nothing.
  ASSERT_GT(WorldMgr::Instance().GetIncome(), income);
  TapControl(proxy_->btnReward());
  Run(0.4f);
  FlyRewardWindow* w = FlyRewardWindow::Instance();
  ASSERT_TRUE(Mgr().IsOpen("FlyRewardWindow"));
  EXPECT_DOUBLE_EQ(w->reward(), income * 600.0);
  EXPECT_EQ(w->txtReward()->text(), ToolMgr::Instance().ACNum(income * 600.0, false, false, 3));
  EXPECT_EQ(w->txtTitle()->text(), "Free Cash");
  EXPECT_TRUE(Shown(w->btnCollect()));
  EXPECT_FALSE(Shown(w->btnBoost()));
  EXPECT_FALSE(proxy_->visible());
}

// The flags gather what forty draws produced. At even odds, missing one of the two offers would be
// vanishingly rare, while a single AutoCollect fails at once.
TEST_F(FlyRewardTest, WithoutTheBoostBothOffersComeButNeverAutoCollect) {
  bool coin = false, boost = false;
  for (int i = 0; i < 40; ++i) {
    Send::SendMsg(SendType::ShowFlyReward);
    EXPECT_NE(proxy_->curRewardType(), FlyRewardType::AutoCollect);
    coin = coin || proxy_->curRewardType() == FlyRewardType::Coin;
    if (proxy_->curRewardType() == FlyRewardType::Boost) {
      boost = true;
      EXPECT_EQ(ShownModel(), "Bonus_2");
    }
  }
  EXPECT_TRUE(coin);
  EXPECT_TRUE(boost);
}

// Listeners must accept a hide that had no show before it. The empty brackets mean the message
// carried no payload.
TEST_F(FlyRewardTest, DisablingWithNothingShownStillRaisesHide) {
  MessageRecorder rec({SendType::HideFlyReward});
  Send::SendMsg(SendType::DisableFlyReword);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"HideFlyReward[]"}));
}

TEST_F(FlyRewardTest, AModeChangeHidesTheReward) {
  Send::SendMsg(SendType::ShowFlyReward);
  ASSERT_TRUE(proxy_->visible());
  // The recorder starts after the reward is shown, so the single message counted below belongs to
  // the mode change.
  MessageRecorder rec({SendType::HideFlyReward});
  BattleMgr::Instance().SwitchState(BattleState::Map);
  EXPECT_FALSE(proxy_->visible());
  EXPECT_EQ(rec.messages().size(), 1u);
}

TEST_F(FlyRewardTest, UnderAWindowItFadesOutAndLeavesTheWindowsTapsAlone) {
  Send::SendMsg(SendType::ShowFlyReward);
  // Lets the entry flight finish, so the fade is tested on a reward that is already hovering.
  Run(2.1f);
  ASSERT_TRUE(proxy_->visible());
  const engine::Button* reward = UiUtil::GetChildControl<engine::Button>(proxy_->itemGO(), "Button");
  const auto* group = proxy_->itemGO()->get_component<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 1.f);
  WindowMgr::Instance().OpenWindow("LineWindow");
  Run(0.5f);
  // Fading touches only the group's alpha. The flight goes on, which is why visible() stays true
  // below.
  EXPECT_EQ(group->alpha(), 0.f);
  // Still flying, but a press where it is goes to the window under it.
  EXPECT_TRUE(proxy_->visible());
  // TapControl reads the button's position at the moment of the call, so the press lands where the
  // moving reward is now.
  TapControl(reward);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen(FlyRewardWindow::kWindowName));
  WindowMgr::Instance().CloseWindow("LineWindow");
  // Covers both the closing of the line window and the fade back in.
  Run(0.8f);
  EXPECT_EQ(group->alpha(), 1.f);
  TapControl(reward);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen(FlyRewardWindow::kWindowName));
}

TEST_F(FlyRewardTest, ItHoversFromSideToSideAndLeavesThirtySecondsAfterItCame) {
  Send::SendMsg(SendType::ShowFlyReward);
  ASSERT_TRUE(proxy_->visible());
  EXPECT_EQ(proxy_->position(), proxy_->spawnPos());
  MessageRecorder rec({SendType::HideFlyReward});
  Run(2.05f);
  // Entered: the first hover path runs, towards the other side.
  EXPECT_TRUE(proxy_->hovering());
  EXPECT_EQ(proxy_->dir(), -1);
  Run(7.f);
  EXPECT_EQ(proxy_->dir(), 1);
  // 2.05 and 7 seconds have already run, so this brings the total to 29.5, just short of
  // departure. The next 0.6 passes the thirty-second mark.
  Run(29.5f - 9.05f);
  EXPECT_TRUE(proxy_->visible());
  EXPECT_FALSE(proxy_->isRecycle());
  EXPECT_TRUE(rec.messages().empty());
  Run(0.6f);
  EXPECT_TRUE(proxy_->isRecycle());
  // Recycling starts the flight out; the reward stays visible until that flight ends, about two
  // seconds later.
  EXPECT_TRUE(proxy_->visible());
  Run(2.1f);
  EXPECT_FALSE(proxy_->visible());
  EXPECT_EQ(rec.messages().size(), 1u);
  // Gone off the side it was heading for.
  EXPECT_NEAR(std::abs(proxy_->position().x), proxy_->spawnPos().x, 1e-3);
}

TEST_F(FlyRewardTest, PathsWobbleAroundOneFifthAboveTheStartAndEndExactly) {
  std::vector<engine::Vec3> path;
  const engine::Vec3 start(2.f, 2.f, 99.f), end(-2.f, -4.f, 99.f);
  // The x step is the distance divided by the point count, 4 / 5 = 0.8, giving 1.2, 0.4 and -0.4
  // for the middle points. The last hop, to -2, is therefore twice as long.
  proxy_->GetMovePath(start, end, 5, path);
  ASSERT_EQ(path.size(), 5u);
  EXPECT_EQ(path[0], engine::Vec3(2.f, 2.4f, 99.f));
  EXPECT_EQ(path[4], end);
  for (int i = 1; i < 4; ++i) {
    EXPECT_NEAR(path[i].x, 2.f - 0.8f * i, 1e-5);
    const float r = path[i].y - 2.4f;
    // Odd points lie above the 2.4 line and even ones below: path[1].y falls in 2.45 to 2.55,
    // path[2].y in 2.25 to 2.35.
    if (i % 2 == 1)
      EXPECT_TRUE(r >= 0.05f && r <= 0.15f) << i;
    else
      EXPECT_TRUE(r <= -0.05f && r >= -0.15f) << i;
  }
}

// Needs no income or proxy, since the caller hands the window its type and amount.
class FlyRewardWindowTest : public SellTest {};

TEST_F(FlyRewardWindowTest, AWatchedAdvertPaysTheGoldThenCloses) {
  CurrencyMgr::Instance().SetGold(100);
  FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 60.6);
  Run(0.4f);
  FlyRewardWindow* w = FlyRewardWindow::Instance();
  TapControl(w->btnCollect());
  EXPECT_EQ(ads_->rewarded_shown, 1);
  ads_->EarnReward();
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 100.0);  // paid 0.1 s after the reward
  Run(0.2f);
  // The bound accepts 160.6 or a rounded-up 161, but not a payout cut down to 60.
  EXPECT_GT(CurrencyMgr::Instance().Gold(), 160.0);
  EXPECT_FALSE(Mgr().IsOpen("FlyRewardWindow"));
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "FlyRewordAd"), events.end());
}

TEST_F(FlyRewardWindowTest, TheBoostAndAutoCollectOffersRaiseTheirMessages) {
  struct Case {
    FlyRewardType type;
    const char* message;
  };
  for (const Case& c :
       {Case{FlyRewardType::Boost, "OpenBoost[]"}, Case{FlyRewardType::AutoCollect, "OpenAutoCollect[]"}}) {
    // Listening for both messages catches a wrong or an extra one. A new recorder for each case
    // starts empty.
    MessageRecorder rec({SendType::OpenBoost, SendType::OpenAutoCollect});
    FlyRewardWindow::OpenWindow(c.type, 0);
    Run(0.4f);
    FlyRewardWindow* w = FlyRewardWindow::Instance();
    engine::Button* b = c.type == FlyRewardType::Boost ? w->btnBoost() : w->btnAutoCollect();
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(w->btnCollect()));
    EXPECT_TRUE(Shown(w->txtDesc()));
    EXPECT_FALSE(Shown(w->txtReward()));
    TapControl(b);
    ads_->EarnReward();
    Run(0.2f);
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{c.message}));
    EXPECT_FALSE(Mgr().IsOpen("FlyRewardWindow"));
  }
  // The window is closed by now, but its instance still holds the title left by the last case,
  // AutoCollect.
  EXPECT_EQ(FlyRewardWindow::Instance()->txtTitle()->text(), "Double Revenue");
}

TEST_F(FlyRewardWindowTest, WithoutAnAdvertNothingIsGrantedAndTheWindowSaysSoAndCloses) {
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "the advert fails to show" : "no advert loaded");
    // False means no advert is ready when the button is tapped; true lets the show begin and then
    // fail. Both must end with the gold unchanged.
    ads_->rewarded = loaded;
    CurrencyMgr::Instance().SetGold(100);
    FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 500);
    Run(0.4f);
    FlyRewardWindow* w = FlyRewardWindow::Instance();
    // On the second pass this also shows that reopening clears the notice left by the first.
    EXPECT_FALSE(Shown(w->txtNoAd()));
    TapControl(w->btnCollect());
    if (loaded) ads_->FailToShow();
    Run(0.3f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 100.0);
    EXPECT_TRUE(Mgr().IsOpen("FlyRewardWindow"));
    EXPECT_TRUE(Shown(w->txtNoAd()));
    EXPECT_FALSE(w->txtNoAd()->text().empty());
    TapControl(w->btnClose());
    Run(0.4f);
    EXPECT_FALSE(Mgr().IsOpen("FlyRewardWindow"));
  }
}

}  // namespace
}  // namespace curio::testing
