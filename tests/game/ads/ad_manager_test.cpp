// AdManager's advert flows and SDKBundle's custom events, over a scripted advertising layer.
#include "game/ads/ad_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/ad_service.h"
#include "engine/ads/analytics.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"
#include "game/ads/sdk_bundle.h"
#include "tests/common/scripted_ads.h"

namespace curio {
namespace {

using testing::ScriptedAds;

// Drives adverts by hand: a test requests one, fires the layer's event through ads_, then runs
// frames for the delayed payout or ticks the scene for the interstitial interval. Outcomes are
// read from callback counters, the recent analytics events and the log. The store, ad service,
// routine runner and interval are shared by the whole process, so set-up installs or resets them
// and tear-down stops routines and puts back the default interval. The scripted layer has to be
// installed before Restart(), because Init() initialises whichever layer is current.
class AdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    auto ads = std::make_unique<ScriptedAds>();
    // Taken before the move below empties the local pointer.
    ads_ = ads.get();
    engine::AdService::set_current(std::move(ads));
    // Thirty one-second ticks make one interval, which the pacing test counts on.
    SDKBundle::SetInterIntervalTime(30.f);
    Restart();
  }
  void TearDown() override {
    // A payout still waiting holds a callback that refers to locals of the test body, which has
    // already returned.
    engine::RoutineRunner::global().stop_all();
    scene_.reset();
    SDKBundle::SetInterIntervalTime(SDKBundle::kDefaultInterIntervalTime);
    engine::AdService::set_current(nullptr);
  }
  // A new run: a fresh scene (so a fresh AdManager) over the same store.
  void Restart() {
    engine::RoutineRunner::global().stop_all();
    // Reset first, so the old scene is gone before the new one is built; assignment alone would
    // construct the new one while the old still lived.
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>();
    AdManager::Instance().Init();
    // Drops anything sent during start-up, so Events() begins with the test's own requests.
    engine::Analytics::current().clear_recent();
  }
  static AdManager& Ads() { return AdManager::Instance(); }
  // Returns a copy, which stays valid when a test clears the recent events afterwards.
  static std::vector<std::string> Events() {
    const auto& r = engine::Analytics::current().recent();
    return {r.begin(), r.end()};
  }
  // Resumes routines only. The scene is not ticked, so tests of the interstitial interval call
  // tick() themselves.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::RoutineRunner::global().resume(1.f / 60.f);
  }
  // A rewarded advert from request to payout.
  void CompleteRewarded(const char* name, int* done) {
    ads_->rewarded = true;
    Ads().ShowRewardAD(name, [done] { ++*done; });
    ads_->EarnReward();
    Frames(10);
  }

  // Borrowed: the ad service owns the layer, and TearDown() replaces that service.
  ScriptedAds* ads_ = nullptr;
  std::unique_ptr<engine::Scene> scene_;
};

// Both callbacks set the same flag, so this also shows that a refusal for want of an advert does
// not reach the failed callback.
TEST_F(AdManagerTest, ARewardedRequestWithNothingLoadedReportsFourEventsAndPaysNothing) {
  bool called = false;
  engine::LogCapture log;
  Ads().ShowRewardAD(
      "AddMagnifierAd", [&] { called = true; }, [&] { called = true; });
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning,
                           "refused: watch the advert AddMagnifierAd: no advert is loaded; no reward"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"ad_AddMagnifierAd_Reward_Click", "ad_Reward_Click",
                                                "ad_Reward_Not_Load", "ad_AddMagnifierAd_Reward_Not_Load"}));
  // The refused request must have left no callback behind for this event to pay.
  ads_->EarnReward();  // a stray event from the layer
  Frames(10);
  EXPECT_FALSE(called);
  EXPECT_EQ(ads_->rewarded_shown, 0);
}

TEST_F(AdManagerTest, TheRewardReachesTheCallerATenthOfASecondAfterTheLayersEvent) {
  ads_->rewarded = true;
  int done = 0;
  Ads().ShowRewardAD("FlyRewordAd", [&] { ++done; });
  EXPECT_EQ(ads_->rewarded_shown, 1);
  EXPECT_EQ(Ads().AdName(), "FlyRewordAd");
  ads_->EarnReward();
  EXPECT_EQ(Events(), (std::vector<std::string>{"ad_FlyRewordAd_Reward_Click", "ad_Reward_Click",
                                                "ad_FlyRewordAd_Reward_Showed", "ad_Reward_Count_1",
                                                "ad_FlyRewordAd_Reward_Done"}));
  // The name is cleared as soon as the event arrives, while the payout is still waiting.
  EXPECT_EQ(Ads().AdName(), "");
  EXPECT_EQ(done, 0);
  Frames(6);  // the frame the wait began in, then 5/60 s
  EXPECT_EQ(done, 0);
  // Now 7/60 s, about 0.117 s, have passed. Stopping at exactly 6/60 s would leave the result to
  // float rounding.
  Frames(2);
  EXPECT_EQ(done, 1);
  // Half a second more shows that the payout does not repeat.
  Frames(30);
  EXPECT_EQ(done, 1);
}

TEST_F(AdManagerTest, OnlyTheFirstFifthAndTenthCompletedAdvertReportACount) {
  int done = 0;
  std::vector<std::string> counts;
  for (int i = 1; i <= 11; ++i) {
    // Cleared every round, so a count event is tied to the advert that sent it.
    engine::Analytics::current().clear_recent();
    CompleteRewarded("AddMagnifierAd", &done);
    for (const std::string& e : Events())
      if (e.rfind("ad_Reward_Count_", 0) == 0) counts.push_back(e + " at " + std::to_string(i));
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"ad_Reward_Count_1 at 1", "ad_Reward_Count_5 at 5",
                                              "ad_Reward_Count_10 at 10"}));
  EXPECT_EQ(done, 11);
  EXPECT_EQ(engine::PrefsStore::current().get_int("PLAYER_AD_COUNT", 0), 11);
}

TEST_F(AdManagerTest, TheCounterSurvivesARestart) {
  int done = 0;
  for (int i = 0; i < 4; ++i) CompleteRewarded("FlyRewordAd", &done);
  Restart();
  // The manager is new, so the 4 can only have come from the store.
  EXPECT_EQ(Ads().PlayerAdCount(), 4);
  CompleteRewarded("FlyRewordAd", &done);
  EXPECT_EQ(Ads().PlayerAdCount(), 5);
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "ad_Reward_Count_5"), events.end());
  // Setting the count writes it through to the store at once.
  Ads().SetPlayerAdCount(40);
  EXPECT_EQ(engine::PrefsStore::current().get_int("PLAYER_AD_COUNT", 0), 40);
}

TEST_F(AdManagerTest, AFailedShowCallsTheFailedCallbackOnce) {
  ads_->rewarded = true;
  int failed = 0, done = 0;
  Ads().ShowRewardAD(
      "AddMagnifierAd", [&] { ++done; }, [&] { ++failed; });
  engine::Analytics::current().clear_recent();
  engine::LogCapture log;
  ads_->FailToShow();
  EXPECT_EQ(Events(), std::vector<std::string>{"ad_AddMagnifierAd_Reward_Showed_Failed"});
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "advert AddMagnifierAd: the advert failed to show"));
  EXPECT_EQ(failed, 1);
  // The first failure used up the callback, so a repeated event finds nothing to call.
  ads_->FailToShow();
  EXPECT_EQ(failed, 1);
  Frames(10);
  EXPECT_EQ(done, 0);
  // The count rises with a completed advert, not with a request or a failed show.
  EXPECT_EQ(Ads().PlayerAdCount(), 0);
}

TEST_F(AdManagerTest, ANewRequestReplacesTheCallbacksOfTheLastOne) {
  ads_->rewarded = true;
  int first = 0, second = 0;
  Ads().ShowRewardAD("AddMagnifierAd", [&] { ++first; });
  Ads().ShowRewardAD("FlyRewordAd", [&] { ++second; });
  ads_->EarnReward();
  Frames(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, ADoneCallbackMayRequestTheNextAdvert) {
  ads_->rewarded = true;
  int second = 0;
  // The inner request stores its callback while the outer one is still running. If the manager
  // cleared its callbacks after the call and not before, the inner one would be lost and second
  // would stay 0.
  Ads().ShowRewardAD("FlyRewordAd", [&] { Ads().ShowRewardAD("AddMagnifierAd", [&] { ++second; }); });
  ads_->EarnReward();
  Frames(10);
  EXPECT_EQ(ads_->rewarded_shown, 2);
  ads_->EarnReward();
  Frames(10);
  EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, InterstitialsArePacedByTheInterval) {
  ads_->interstitial = true;
  engine::LogCapture log;
  Ads().ShowInterstitialAD();  // before the first tick
  EXPECT_EQ(ads_->interstitials_shown, 0);
  EXPECT_TRUE(log.contains("ShowInterstitialAD skipped"));

  scene_->tick(1.f / 60.f);  // the count starts at the interval
  Ads().ShowInterstitialAD();
  EXPECT_EQ(ads_->interstitials_shown, 1);
  // Showing the advert restarts the count by itself, without waiting for the close.
  EXPECT_FALSE(Ads().isReadyInterTime());

  // These bring the count to 29 of 30 seconds, so the next request is still held back; the single
  // tick after it completes the interval.
  for (int i = 0; i < 29; ++i) scene_->tick(1.f);
  Ads().ShowInterstitialAD();
  EXPECT_EQ(ads_->interstitials_shown, 1);
  scene_->tick(1.f);
  Ads().ShowInterstitialAD();
  EXPECT_EQ(ads_->interstitials_shown, 2);

  // Brings the count back to a full interval, so the zero below must come from the close.
  for (int i = 0; i < 30; ++i) scene_->tick(1.f);
  ads_->CloseInterstitial();  // a close restarts the interval
  EXPECT_FALSE(Ads().isReadyInterTime());
  EXPECT_EQ(Ads().curInterTime(), 0.f);
}

// The interval is checked before loading: a request made too early is skipped, while this one gets
// as far as the missing advert. It does not spend the interval, so a later request need not wait
// again.
TEST_F(AdManagerTest, AnUnloadedInterstitialIsReportedOnceReady) {
  scene_->tick(0.1f);
  Ads().ShowInterstitialAD();
  EXPECT_EQ(Events(), std::vector<std::string>{"ad_Interstitial_Not_Load"});
  EXPECT_TRUE(Ads().isReadyInterTime());
}

TEST_F(AdManagerTest, ARewardedPayoutRestartsTheInterstitialInterval) {
  scene_->tick(0.1f);
  // Without this, the final check could pass merely because the interval had never been ready.
  ASSERT_TRUE(Ads().isReadyInterTime());
  int done = 0;
  CompleteRewarded("FlyRewordAd", &done);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Ads().isReadyInterTime());
}

TEST_F(AdManagerTest, InitInitialisesTheLayerAndTheBannerIsPassedOn) {
  EXPECT_EQ(ads_->initialised, 1);
  EXPECT_FALSE(Ads().IsBannerADReady());
  ads_->banner = true;
  EXPECT_TRUE(Ads().IsBannerADReady());
  Ads().ShowBannerAD();
  EXPECT_TRUE(ads_->banner_visible());
  Ads().HideBannerAD();
  EXPECT_FALSE(ads_->banner_visible());
}

// Each value follows its own colon and keeps its sign, and an event without values gets no colon.
// There is no fixture here, so the shared event list is cleared first.
TEST(SDKBundle, CustomEventsAppendTheirValuesAfterColons) {
  engine::Analytics::current().clear_recent();
  engine::LogCapture log;
  SDKBundle::TrackCustomEvent("ShowItem", {101, 2});
  SDKBundle::TrackCustomEvent("ChangeShowItem", {305, 4});
  SDKBundle::TrackCustomEvent("CollectMoney");
  SDKBundle::TrackCustomEvent("Search", {-1});
  SDKBundle::TrackCustomEvent("UnlockRoom", std::vector<int>{103});
  const auto& r = engine::Analytics::current().recent();
  EXPECT_EQ(std::vector<std::string>(r.begin(), r.end()),
            (std::vector<std::string>{"ShowItem:101:2", "ChangeShowItem:305:4", "CollectMoney", "Search:-1",
                                      "UnlockRoom:103"}));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

// Four values are the most accepted without an error. A fifth logs one, yet all five still appear
// in the event.
TEST(SDKBundle, MoreThanFourValuesAreAnErrorButTheEventIsSent) {
  engine::Analytics::current().clear_recent();
  engine::LogCapture log;
  SDKBundle::TrackCustomEvent("GetItem", {1, 2, 3, 4});
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
  SDKBundle::TrackCustomEvent("GetItem", {1, 2, 3, 4, 5});
  ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                           "Event Error: More than  4 events count, please use other methods!"));
  EXPECT_EQ(engine::Analytics::current().recent().back(), "GetItem:1:2:3:4:5");
}

}  // namespace
}  // namespace curio
