// The game's side of the advertising layer: rewarded adverts with a delayed payout, paced
// interstitials, the banner, the completed-advert counter and the design events around them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "game/frame/singleton_mono_behavior.h"

namespace curio {

class AdManager : public SingletonMonoBehavior<AdManager> {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kTypeName = "AdManager";
  const char* type_name() const override { return kTypeName; }

  // Save key of the counter, stored without a prefix.
  static constexpr std::string_view PLAYER_AD_COUNT = "PLAYER_AD_COUNT";
  // Between the layer's reward event and the done callback.
  static constexpr float delayRewardTime = 0.1f;

  // Once, when the advertising layer starts: reads the counter, starts the interstitial count
  // at the interval (so the first one is allowed from the first tick on), subscribes to the
  // layer's events and initialises the layer.
  void Init();

  // Interstitial pacing; the scene calls it every frame through update().
  void Tick(float dt);

  bool IsInterstitialADReady() const;
  // Skipped (logged) until the interval has elapsed; "ad_Interstitial_Not_Load" when nothing
  // is loaded; otherwise shown and the interval restarts.
  void ShowInterstitialAD();
  void OnInterClose();

  bool IsRewardADReady() const;
  // Reports "ad_<name>_Reward_Click" and "ad_Reward_Click". Loaded: keeps the callbacks
  // (replacing earlier ones), reports "ad_<name>_Reward_Showed" and shows the advert. Not
  // loaded: "ad_Reward_Not_Load", "ad_<name>_Reward_Not_Load" and no callback. Either callback
  // may be empty.
  void ShowRewardAD(std::string_view adName, Callback doneCallBack, Callback failedCallBack = {});
  // The player earned the reward: counts it (saved at once; "ad_Reward_Count_<n>" at 1, 5 and
  // 10), reports "ad_<name>_Reward_Done", and 0.1 s later calls the done callback and restarts
  // the interstitial interval.
  void OnRVRewardUser();
  // Reports "ad_<name>_Reward_Showed_Failed" and calls the failed callback.
  void OnRVFailedToShow();

  bool IsBannerADReady() const;
  void ShowBannerAD();
  void HideBannerAD();

  int PlayerAdCount() const { return playerAdCount_; }
  // Stores the value and saves it.
  void SetPlayerAdCount(int value);

  // State, for the windows and tests.
  float curInterTime() const { return curInterTime_; }
  bool isReadyInterTime() const { return isReadyInterTime_; }
  const std::string& AdName() const { return adName_; }

 protected:
  void update(float dt) override { Tick(dt); }

 private:
  void ResetInterTime();
  static void Design(const std::string& id);
  engine::Routine PayOutReward();

  float curInterTime_ = 0.f;
  std::string adName_;
  bool isReadyInterTime_ = false;
  Callback rewardDoneCallBack_;
  Callback rewardFailedCallBack_;
  int playerAdCount_ = 0;
};

}  // namespace curio
