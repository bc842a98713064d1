// The magnifier shop on the shipped template: its rewarded advert, its pop-in and shrink-out.
#include "game/ui/shop_window.h"

#include "engine/ads/ad_service.h"
#include "engine/ads/analytics.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/model/battle_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/common/scripted_ads.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

// Drives the shop by real pointer taps and compares the analytics events, the AddMagnifier
// messages and the panel's scale with what the player should get. The fixture puts preferences in
// memory and a scripted advert service in place before AdManager is initialised, so a test decides
// whether an advert is ready and when its reward is earned. Time moves only through Step, which
// lets the tests look inside the tweens and the payout delay.
class ShopWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    auto ads = std::make_unique<ScriptedAds>();
    // Taken before the move, which leaves ads null. AdService owns the object, so this pointer
    // must not be used after TearDown clears the service.
    ads_ = ads.get();
    engine::AdService::set_current(std::move(ads));
    AdManager::Instance().Init();
    // Drops what was reported during set-up, so that Events() holds only what the test causes.
    engine::Analytics::current().clear_recent();
  }
  void TearDown() override {
    WindowTest::TearDown();
    engine::AdService::set_current(nullptr);
  }
  ShopWindow* OpenShop() {
    Mgr().OpenWindow<ShopWindow>();
    // Long enough for the pop-in to end. The layout is then brought up to date, because TapControl
    // aims at the control's current position.
    Step(0.25f);
    update_ui_layout(ui_->scene);
    return ShopWindow::Instance();
  }
  void TapControl(engine::Component* c) {
    const engine::Vec3 p = c->transform().position();
    Tap({p.x, p.y});
  }
  static std::vector<std::string> Events() {
    const auto& r = engine::Analytics::current().recent();
    return {r.begin(), r.end()};
  }
  ScriptedAds* ads_ = nullptr;
};

TEST_F(ShopWindowTest, WithNoAdvertReadyItReportsTheEventsAndStaysOpen) {
  ShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  MessageRecorder rec({SendType::AddMagnifier});
  TapControl(shop->btnAD());
  EXPECT_EQ(Events(), (std::vector<std::string>{"ad_AddMagnifierAd_Reward_Click", "ad_Reward_Click",
                                                "ad_Reward_Not_Load", "ad_AddMagnifierAd_Reward_Not_Load",
                                                "AddMagnifierAd"}));
  // A full second is well past the 0.1 s payout delay, so a late reward would show up here.
  Step(1.f);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_TRUE(Mgr().IsOpen("ShopWindow"));
  EXPECT_EQ(ads_->rewarded_shown, 0);
}

TEST_F(ShopWindowTest, AWatchedAdvertRefillsTheMagnifiersAndClosesTheShop) {
  ads_->rewarded = true;
  ShopWindow* shop = OpenShop();
  MessageRecorder rec({SendType::AddMagnifier});
  TapControl(shop->btnAD());
  EXPECT_EQ(ads_->rewarded_shown, 1);
  // The event is reported on the tap, before the reward is earned.
  EXPECT_EQ(Events().back(), "AddMagnifierAd");
  ads_->EarnReward();
  EXPECT_TRUE(rec.messages().empty()) << "paid out 0.1 s after the reward";
  Step(0.2f);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"AddMagnifier[]"}));
  EXPECT_FALSE(Mgr().IsOpen("ShopWindow"));
}

TEST_F(ShopWindowTest, ThePanelPopsInToTheScreenFactor) {
  ShopWindow* shop = OpenShop();
  // The model measured no screen in this test: the factor falls back to 1.
  EXPECT_NEAR(shop->bg()->local_scale().x, 1.f, 1e-5f);
  EXPECT_NE(Mgr().GetWindow("ShopWindow")->mask(), nullptr);
}

TEST_F(ShopWindowTest, OnANarrowScreenThePanelGrowsByHalfAndStillFits) {
  // Measured before the window opens, so the pop-in ends at 1.5 instead of the fallback of 1.
  BattleMgr::Instance().InitResolutionRatio(1080, 2160);
  ShopWindow* shop = OpenShop();
  EXPECT_NEAR(shop->bg()->local_scale().x, 1.5f, 1e-5f);
  const float width = shop->bg()->game_object().get_component<engine::RectTransform>()->size().x;
  // The size leaves the local scale out, so the width is multiplied by 1.5 by hand.
  EXPECT_LE(width * 1.5f, engine::kUiReferenceWidth);
}

TEST_F(ShopWindowTest, ClosingDuringTheOpeningTweenShrinksFromTheCurrentSize) {
  // Opened without OpenShop, which would let the tween finish.
  Mgr().OpenWindow<ShopWindow>();
  ShopWindow* shop = ShopWindow::Instance();
  Step(0.1f);
  const float half = shop->bg()->local_scale().x;
  ASSERT_GT(half, 0.3f);
  ASSERT_LT(half, 0.7f);
  shop->OnCloseClick();
  Step(1.f / 60.f);
  EXPECT_LT(shop->bg()->local_scale().x, half);
  EXPECT_TRUE(Mgr().IsOpen("ShopWindow"));
  // With the frame before, 0.067 s have passed, a third of 0.2 s: a panel caught at 0.5 should now
  // be near 0.33.
  Step(0.05f);
  // 0.2 s from the current size to 0, linear.
  EXPECT_NEAR(shop->bg()->local_scale().x, half * (1.f - (0.05f + 1.f / 60.f) / 0.2f), 0.03f);
  Step(0.2f);
  EXPECT_NEAR(shop->bg()->local_scale().x, 0.f, 1e-5f);
  EXPECT_FALSE(Mgr().IsOpen("ShopWindow"));
  EXPECT_FALSE(Mgr().GetWindow("ShopWindow")->game_object().active_self());
}

TEST_F(ShopWindowTest, ItsButtonsAreHookedOnlyWhileOpen) {
  ShopWindow* shop = OpenShop();
  TapControl(shop->btnClose());
  Step(0.3f);
  EXPECT_FALSE(Mgr().IsOpen("ShopWindow"));
  // With no listener left after closing, the next opening cannot make one tap run a handler twice.
  EXPECT_EQ(shop->btnAD()->listener_count(), 0u);
  EXPECT_EQ(shop->btnClose()->listener_count(), 0u);
}

}  // namespace
}  // namespace curio::testing
