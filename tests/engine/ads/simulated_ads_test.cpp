// Simulated adverts: when they count as loaded, what showing one does in each mode, and that
// every event arrives from tick() on the caller's thread.
#include "engine/ads/simulated_ads.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::AdMode;
using engine::AdShowing;
using engine::SimulatedAds;

// Drives SimulatedAds with hand-made ticks, so load delays and advert durations pass without real
// waiting. A typical test attaches a Recorder, calls initialise(), lets run() tick past the load
// delay, shows an advert and compares the recorded event names, in order. The callbacks capture
// the Recorder's address, so it must stay in place while events can fire. The last test covers the
// process-wide current service instead.
struct Recorder {
  std::vector<std::string> events;
  void attach(engine::AdService& ads) {
    ads.set_on_interstitial_closed([this] { events.push_back("closed"); });
    ads.set_on_reward_earned([this] { events.push_back("reward"); });
    ads.set_on_rewarded_failed_to_show([this] { events.push_back("failed"); });
  }
};

// Steps the service in frames of 1/60 s for the given seconds.
void run(SimulatedAds& ads, float seconds) {
  // The 1e-4 margin stops a sum that rounding leaves just short of the target from costing an
  // extra tick: 1.5 s is 90 ticks.
  for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) ads.tick(1.f / 60.f);
}

TEST(AdMode, ParsesTheCommandLineWords) {
  EXPECT_EQ(engine::parse_ad_mode("ok"), AdMode::Ok);
  EXPECT_EQ(engine::parse_ad_mode("none"), AdMode::None);
  EXPECT_EQ(engine::parse_ad_mode("fail"), AdMode::Fail);
  // Matching is case-sensitive, and an unknown word gives no mode rather than a default one.
  EXPECT_EQ(engine::parse_ad_mode("OK"), std::nullopt);
  EXPECT_EQ(engine::parse_ad_mode(""), std::nullopt);
}

TEST(SimulatedAds, NothingLoadsBeforeInitialise) {
  SimulatedAds ads(AdMode::Ok);
  run(ads, 5.f);
  EXPECT_FALSE(ads.is_rewarded_loaded());
  EXPECT_FALSE(ads.is_interstitial_loaded());
  EXPECT_FALSE(ads.is_banner_loaded());
}

TEST(SimulatedAds, LoadsAfterTheDelayExceptInModeNone) {
  for (AdMode mode : {AdMode::Ok, AdMode::Fail, AdMode::None}) {
    SCOPED_TRACE(engine::to_string(mode));
    SimulatedAds ads(mode);
    ads.initialise();
    // Brackets the default load delay: not loaded after 1.4 s, loaded after 1.6 s. Tests that show
    // an advert after 1.5 s also depend on this default.
    run(ads, 1.4f);
    EXPECT_FALSE(ads.is_rewarded_loaded());
    run(ads, 0.2f);
    const bool loads = mode != AdMode::None;
    EXPECT_EQ(ads.is_rewarded_loaded(), loads);
    EXPECT_EQ(ads.is_interstitial_loaded(), loads);
    EXPECT_EQ(ads.is_banner_loaded(), loads);
  }
}

TEST(SimulatedAds, ARewardedAdvertPlaysItsDurationThenPaysOnce) {
  SimulatedAds ads(AdMode::Ok);
  Recorder rec;
  rec.attach(ads);
  ads.initialise();
  run(ads, 1.5f);
  ads.show_rewarded();
  EXPECT_TRUE(ads.showing_fullscreen());
  EXPECT_EQ(ads.showing(), AdShowing::Rewarded);
  EXPECT_FALSE(ads.is_rewarded_loaded());  // used up; the next one loads
  EXPECT_TRUE(rec.events.empty());         // never from inside show

  run(ads, 1.0f);
  // Half way after 1 s means a default duration of about 2 s. The next run rounds 1.01 s up to 61
  // ticks, 121 in all, just past the 120 that make 2 s.
  EXPECT_NEAR(ads.progress(), 0.5f, 0.02f);
  EXPECT_TRUE(rec.events.empty());
  run(ads, 1.01f);
  EXPECT_EQ(rec.events, std::vector<std::string>{"reward"});
  EXPECT_FALSE(ads.showing_fullscreen());
  // Long enough for a second, unwanted payment to appear and for the next advert to load.
  run(ads, 5.f);
  EXPECT_EQ(rec.events.size(), 1u);
  EXPECT_TRUE(ads.is_rewarded_loaded());  // loaded again meanwhile
}

TEST(SimulatedAds, AFailingOrMissingAdvertReportsFailureOnTheNextTick) {
  struct Case {
    AdMode mode;
    float wait;  // before show
  };
  // The Ok case waits 0 s, for which run() makes no tick at all, so its advert is still unloaded
  // when shown.
  for (Case c : {Case{AdMode::Fail, 2.f}, Case{AdMode::None, 2.f}, Case{AdMode::Ok, 0.f}}) {
    SCOPED_TRACE(engine::to_string(c.mode));
    SimulatedAds ads(c.mode);
    Recorder rec;
    rec.attach(ads);
    ads.initialise();
    run(ads, c.wait);
    ads.show_rewarded();
    EXPECT_TRUE(rec.events.empty());
    ads.tick(1.f / 60.f);
    EXPECT_EQ(rec.events, std::vector<std::string>{"failed"});
    EXPECT_FALSE(ads.showing_fullscreen());
  }
}

TEST(SimulatedAds, AnInterstitialClosesAfterItsDuration) {
  SimulatedAds ads(AdMode::Ok);
  Recorder rec;
  rec.attach(ads);
  ads.initialise();
  run(ads, 1.5f);
  ads.show_interstitial();
  EXPECT_EQ(ads.showing(), AdShowing::Interstitial);
  run(ads, 0.9f);
  EXPECT_TRUE(rec.events.empty());
  // 0.9 s and then 1.05 s in total bracket the default interstitial duration.
  run(ads, 0.15f);
  EXPECT_EQ(rec.events, std::vector<std::string>{"closed"});
}

TEST(SimulatedAds, AListenerMayShowTheNextAdvertFromItsCallback) {
  SimulatedAds ads(AdMode::Ok, {.load_delay = 0.f, .rewarded_duration = 0.5f});
  int rewards = 0;
  ads.set_on_reward_earned([&] {
    // Only the first reward asks for another advert; otherwise each payment would start the next
    // without end.
    if (++rewards == 1) {
      // This tick runs inside the tick that is delivering the reward, so the service has to be
      // re-entrant here and must not clear the new advert when the outer call resumes.
      ads.tick(0.f);  // let the next one load
      ads.show_rewarded();
    }
  });
  ads.initialise();
  ads.tick(0.f);
  ads.show_rewarded();
  run(ads, 0.6f);
  // The first advert ends after 0.5 s of the 0.6 s run, so the second has just begun; another 0.6
  // s finishes it.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ads.showing(), AdShowing::Rewarded);
  run(ads, 0.6f);
  EXPECT_EQ(rewards, 2);
}

TEST(SimulatedAds, ARequestWhileAnAdvertIsOnScreenFailsAtOnce) {
  SimulatedAds ads(AdMode::Ok, {.load_delay = 0.f});
  Recorder rec;
  rec.attach(ads);
  ads.initialise();
  ads.tick(0.f);
  ads.show_rewarded();
  ads.show_rewarded();
  // No tick lies between the second request and this check: the refusal comes from within
  // show_rewarded, unlike the failure of an unloaded advert, which waits for the next tick. The
  // first advert plays on and still pays.
  EXPECT_EQ(rec.events, std::vector<std::string>{"failed"});
  run(ads, 2.1f);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"failed", "reward"}));
}

TEST(SimulatedAds, TheBannerShowsOnlyOnceLoaded) {
  SimulatedAds ads(AdMode::Ok);
  ads.initialise();
  ads.show_banner();
  EXPECT_FALSE(ads.banner_visible());
  run(ads, 1.5f);
  ads.show_banner();
  EXPECT_TRUE(ads.banner_visible());
  EXPECT_FALSE(ads.showing_fullscreen());
  ads.hide_banner();
  EXPECT_FALSE(ads.banner_visible());
}

TEST(AdServiceCurrent, IsSimulatedOkUntilReplaced) {
  // Ownership passes to AdService on the next line; the raw pointer serves only for the address
  // comparison and is not used after the service is replaced.
  auto* installed = new SimulatedAds(AdMode::None);
  engine::AdService::set_current(std::unique_ptr<engine::AdService>(installed));
  EXPECT_EQ(&engine::AdService::current(), installed);
  // Installing null brings back the default, which also keeps this test's None service from
  // reaching later tests.
  engine::AdService::set_current(nullptr);
  auto* fallback = dynamic_cast<SimulatedAds*>(&engine::AdService::current());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->mode(), AdMode::Ok);
}

}  // namespace
