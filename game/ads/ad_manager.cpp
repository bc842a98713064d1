// AdManager: rewarded and interstitial advert flows over engine::AdService.
#include "game/ads/ad_manager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/ads/ad_service.h"
#include "engine/ads/analytics.h"
#include "engine/core/log.h"
#include "engine/scene/object_ref.h"
#include "game/ads/sdk_bundle.h"
#include "game/data/local_save.h"
#include "game/frame/co_delegator.h"
#include "game/frame/player_log.h"

namespace curio {

// Connects the game to the engine's advert service: callers ask for an advert, the service answers
// through the handlers subscribed in Init, and each stage is reported as a design event. Init must
// run before adverts are requested, since it installs those handlers. Interstitials are paced by a
// timer and a ready flag that Tick advances and ResetInterTime clears. A rewarded advert stores
// its name and callbacks, then ends either in OnRVRewardUser, which pays out after a short wait,
// or in OnRVFailedToShow.
void AdManager::Design(const std::string& id) { engine::Analytics::current().design_event(id); }

void AdManager::Init() {
  // The engine keeps one scene for the whole run, so the component outlives every view change.
  playerAdCount_ = LocalSave::GetInt(PLAYER_AD_COUNT, 0);
  // Starting at the full interval makes the first Tick raise the ready flag: with an interval of
  // 60, a step of 0.02 gives 60.02, which passes the test. Starting at 0 would hold back the first
  // interstitial for a minute.
  curInterTime_ = SDKBundle::GetInterIntervalTime();
  engine::AdService& ads = engine::AdService::current();
  // The handlers hold a Ref instead of a bare this and check it on each event, so an event
  // arriving after the component is gone does nothing.
  engine::Ref<AdManager> self(this);
  ads.set_on_interstitial_closed([self] {
    if (AdManager* m = self.get()) m->OnInterClose();
  });
  ads.set_on_reward_earned([self] {
    if (AdManager* m = self.get()) m->OnRVRewardUser();
  });
  ads.set_on_rewarded_failed_to_show([self] {
    if (AdManager* m = self.get()) m->OnRVFailedToShow();
  });
  // Initialised last, so that an event raised during initialisation already finds its handler.
  ads.initialise();
}

void AdManager::Tick(float dt) {
  // Once ready, the count stops and stays at 0 until ResetInterTime clears the flag; waiting
  // longer earns no credit towards a later interstitial.
  if (isReadyInterTime_) return;
  curInterTime_ += dt;
  // The interval is read on each step, so a changed setting also applies to a count already in
  // progress.
  if (curInterTime_ >= SDKBundle::GetInterIntervalTime()) {
    isReadyInterTime_ = true;
    curInterTime_ = 0.f;
  }
}

bool AdManager::IsInterstitialADReady() const {
  return engine::AdService::current().is_interstitial_loaded();
}

void AdManager::ShowInterstitialAD() {
  if (!isReadyInterTime_) {
    engine::Log::info(
        fmt::format("ShowInterstitialAD skipped: isReadyInterTime false, curInterTime {:.2f} of {:.2f}",
                    curInterTime_, SDKBundle::GetInterIntervalTime()));
    return;
  }
  // This exit leaves the ready flag up, so the next call can try again at once without waiting for
  // another interval.
  if (!IsInterstitialADReady()) {
    Design("ad_Interstitial_Not_Load");
    return;
  }
  engine::AdService::current().show_interstitial();
  ResetInterTime();
}

// The interval restarts here as well as on showing, so time spent inside the advert does not count
// towards the next one.
void AdManager::OnInterClose() { ResetInterTime(); }

void AdManager::ResetInterTime() {
  isReadyInterTime_ = false;
  curInterTime_ = 0.f;
}

bool AdManager::IsRewardADReady() const { return engine::AdService::current().is_rewarded_loaded(); }

void AdManager::ShowRewardAD(std::string_view adName, Callback doneCallBack, Callback failedCallBack) {
  const std::string name(adName);
  Design("ad_" + name + "_Reward_Click");
  Design("ad_Reward_Click");
  // The refusal comes before the fields are touched, so callbacks kept from an earlier request are
  // not replaced by one that cannot be shown.
  if (!IsRewardADReady()) {
    LogRefused(fmt::format("watch the advert {}", name), "no advert is loaded; no reward");
    Design("ad_Reward_Not_Load");
    Design("ad_" + name + "_Reward_Not_Load");
    return;
  }
  // Name and callbacks are stored before show_rewarded, because the handlers read them and may run
  // as soon as the advert is shown.
  adName_ = name;
  rewardDoneCallBack_ = std::move(doneCallBack);
  rewardFailedCallBack_ = std::move(failedCallBack);
  Design("ad_" + name + "_Reward_Showed");
  engine::AdService::current().show_rewarded();
}

void AdManager::OnRVRewardUser() {
  SetPlayerAdCount(playerAdCount_ + 1);
  // Tests the count after the increment, so a player going from 4 to 5 reports ad_Reward_Count_5.
  if (playerAdCount_ == 1 || playerAdCount_ == 5 || playerAdCount_ == 10)
    Design(fmt::format("ad_Reward_Count_{0}", playerAdCount_));
  Design("ad_" + adName_ + "_Reward_Done");
  // Cleared only after the event above has used the name; AdName() is empty from here until the
  // next rewarded advert is shown.
  adName_.clear();
  CoDelegator::StartRoutine(PayOutReward(), "AdManager.PayOutReward");
}

engine::Routine AdManager::PayOutReward() {
  engine::Ref<AdManager> self(this);
  co_await engine::WaitSeconds{delayRewardTime};
  AdManager* m = self.get();
  // The component may have been destroyed during the wait, so nothing is touched through this
  // before the Ref has been checked.
  if (m == nullptr) co_return;
  // Taken out before the call, so a callback that requests the next advert keeps its own.
  Callback done = std::move(m->rewardDoneCallBack_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  m->rewardDoneCallBack_ = nullptr;
  if (done) done();
  // The Ref is asked again because the callback itself may have destroyed the component.
  if ((m = self.get()) != nullptr) m->ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
  LogRefused(fmt::format("watch the advert {}", adName_), "the advert failed to show; no reward");
  Design("ad_" + adName_ + "_Reward_Showed_Failed");
  // Moved to a local first, so a callback that requests another advert does not have its new
  // failed callback erased.
  Callback failed = std::move(rewardFailedCallBack_);
  rewardFailedCallBack_ = nullptr;
  if (failed) failed();
}

bool AdManager::IsBannerADReady() const { return engine::AdService::current().is_banner_loaded(); }
void AdManager::ShowBannerAD() { engine::AdService::current().show_banner(); }
void AdManager::HideBannerAD() { engine::AdService::current().hide_banner(); }

void AdManager::SetPlayerAdCount(int value) {
  playerAdCount_ = value;
  LocalSave::SetInt(PLAYER_AD_COUNT, value);
}

}  // namespace curio
