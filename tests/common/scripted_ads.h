// An advertising layer a test drives: what is loaded is set by hand, the layer's events fire
// when the test says, and the shows are counted.
#pragma once

#include "engine/ads/ad_service.h"

namespace curio::testing {

class ScriptedAds final : public engine::AdService {
 public:
  void initialise() override { ++initialised; }
  void tick(float) override {}
  bool is_interstitial_loaded() const override { return interstitial; }
  void show_interstitial() override { ++interstitials_shown; }
  bool is_rewarded_loaded() const override { return rewarded; }
  void show_rewarded() override { ++rewarded_shown; }
  bool is_banner_loaded() const override { return banner; }
  void show_banner() override { banner_on = true; }
  void hide_banner() override { banner_on = false; }
  bool banner_visible() const override { return banner_on; }
  bool showing_fullscreen() const override { return false; }

  void EarnReward() { fire_reward_earned(); }
  void FailToShow() { fire_rewarded_failed_to_show(); }
  void CloseInterstitial() { fire_interstitial_closed(); }

  bool interstitial = false, rewarded = false, banner = false, banner_on = false;
  int initialised = 0, interstitials_shown = 0, rewarded_shown = 0;
};

}  // namespace curio::testing
