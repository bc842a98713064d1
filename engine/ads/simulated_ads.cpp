// Simulated adverts: loading and playback are stepped by the frame loop, so every event
// arrives on the main thread, inside tick().
#include "engine/ads/simulated_ads.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// Frame times summed in float miss round durations by a hair; 90 frames of 1/60 s are 1.5 s.
constexpr float kSlack = 1e-4f;

}  // namespace

std::optional<AdMode> parse_ad_mode(std::string_view text) {
  if (text == "ok") return AdMode::Ok;
  if (text == "none") return AdMode::None;
  if (text == "fail") return AdMode::Fail;
  return std::nullopt;
}

const char* to_string(AdMode mode) {
  switch (mode) {
    case AdMode::Ok:
      return "ok";
    case AdMode::None:
      return "none";
    case AdMode::Fail:
      return "fail";
  }
  return "?";
}

SimulatedAds::SimulatedAds(AdMode mode, SimulatedAdTimes times) : mode_(mode), times_(times) {}

void SimulatedAds::start_loading(Slot& slot) {
  slot.loaded = false;
  slot.loading = mode_ != AdMode::None;
  slot.wait = times_.load_delay;
}

void SimulatedAds::step_loading(Slot& slot, float dt) {
  if (!slot.loading) return;
  slot.wait -= dt;
  if (slot.wait <= kSlack) {
    slot.loading = false;
    slot.loaded = true;
  }
}

void SimulatedAds::initialise() {
  if (initialised_) return;
  initialised_ = true;
  Log::info(std::string("ads: simulated adverts, mode ") + to_string(mode_));
  start_loading(interstitial_);
  start_loading(rewarded_);
  start_loading(banner_);
}

void SimulatedAds::tick(float unscaled_dt) {
  if (!initialised_) return;
  const float dt = std::max(unscaled_dt, 0.f);
  step_loading(interstitial_, dt);
  step_loading(rewarded_, dt);
  step_loading(banner_, dt);
  if (showing_ == AdShowing::Nothing) return;
  shown_for_ += dt;
  if (shown_for_ >= show_duration_ - kSlack) finish_showing();
}

void SimulatedAds::finish_showing() {
  const AdShowing was = showing_;
  const bool failed = show_fails_;
  // State first: a listener may show the next advert from inside its callback.
  showing_ = AdShowing::Nothing;
  shown_for_ = 0.f;
  show_duration_ = 0.f;
  show_fails_ = false;
  if (was == AdShowing::Interstitial) {
    Log::info(failed ? "ads: interstitial failed to show" : "ads: interstitial closed");
    fire_interstitial_closed();
  } else if (failed) {
    Log::info("ads: rewarded advert failed to show");
    fire_rewarded_failed_to_show();
  } else {
    Log::info("ads: rewarded advert finished; reward earned");
    fire_reward_earned();
  }
}

bool SimulatedAds::is_interstitial_loaded() const { return interstitial_.loaded; }
bool SimulatedAds::is_rewarded_loaded() const { return rewarded_.loaded; }
bool SimulatedAds::is_banner_loaded() const { return banner_.loaded; }

void SimulatedAds::show_interstitial() {
  if (showing_ != AdShowing::Nothing) {
    Log::warning("ads: an advert is already on screen; interstitial not shown");
    return;
  }
  // A failure is reported on the next tick, as a network would, never from inside the call.
  const bool shows = begin_showing(interstitial_, AdShowing::Interstitial, times_.interstitial_duration);
  Log::info(shows ? "ads: interstitial shown" : "ads: interstitial requested");
}

void SimulatedAds::show_rewarded() {
  if (showing_ != AdShowing::Nothing) {
    // Still ends in exactly one event for this request: a failure on the next tick would
    // collide with the advert on screen, so report it at once.
    Log::warning("ads: an advert is already on screen; rewarded advert not shown");
    fire_rewarded_failed_to_show();
    return;
  }
  const bool shows = begin_showing(rewarded_, AdShowing::Rewarded, times_.rewarded_duration);
  Log::info(shows ? "ads: rewarded advert shown" : "ads: rewarded advert requested");
}

bool SimulatedAds::begin_showing(Slot& slot, AdShowing what, float duration) {
  const bool was_loaded = slot.loaded;
  start_loading(slot);  // the next one loads while this one shows
  showing_ = what;
  shown_for_ = 0.f;
  show_fails_ = !was_loaded || mode_ == AdMode::Fail;
  show_duration_ = show_fails_ ? 0.f : duration;
  return !show_fails_;
}

void SimulatedAds::show_banner() {
  if (!banner_.loaded) {
    Log::info("ads: no banner loaded");
    return;
  }
  banner_visible_ = true;
}

void SimulatedAds::hide_banner() { banner_visible_ = false; }

float SimulatedAds::progress() const {
  if (showing_ == AdShowing::Nothing) return 0.f;
  if (show_duration_ <= 0.f) return 1.f;
  return std::clamp(shown_for_ / show_duration_, 0.f, 1.f);
}

}  // namespace engine
