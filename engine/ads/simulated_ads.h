// A local stand-in for an ad network: adverts load shortly after start, a shown advert "plays"
// for a few seconds of frame time, then its event fires. --ads=ok|none|fail picks the mode.
#pragma once

#include <optional>
#include <string_view>

#include "engine/ads/ad_service.h"

namespace engine {

enum class AdMode {
  Ok,    // adverts load and play to the end
  None,  // nothing ever loads (players who want no adverts, tests)
  Fail,  // adverts load but fail when shown
};

// "ok", "none" or "fail"; anything else is nullopt.
std::optional<AdMode> parse_ad_mode(std::string_view text);
const char* to_string(AdMode mode);

enum class AdShowing { Nothing, Interstitial, Rewarded };

struct SimulatedAdTimes {
  float load_delay = 1.5f;             // seconds from initialise (or the last show) to loaded
  float rewarded_duration = 2.0f;      // a rewarded advert plays this long
  float interstitial_duration = 1.0f;  // an interstitial stays up this long
};

class SimulatedAds final : public AdService {
 public:
  explicit SimulatedAds(AdMode mode, SimulatedAdTimes times = {});

  void initialise() override;
  void tick(float unscaled_dt) override;

  bool is_interstitial_loaded() const override;
  void show_interstitial() override;
  bool is_rewarded_loaded() const override;
  void show_rewarded() override;
  bool is_banner_loaded() const override;
  void show_banner() override;
  void hide_banner() override;
  bool banner_visible() const override { return banner_visible_; }
  bool showing_fullscreen() const override { return showing_ != AdShowing::Nothing; }

  AdMode mode() const { return mode_; }
  // What is on screen and how far it has played (0 to 1), for the renderer.
  AdShowing showing() const { return showing_; }
  float progress() const;

 private:
  struct Slot {
    bool loaded = false;
    float wait = 0.f;  // seconds until loaded
    bool loading = false;
  };
  void start_loading(Slot& slot);
  void step_loading(Slot& slot, float dt);
  void finish_showing();
  // Puts the slot's advert on screen for duration and starts loading the next one; false when
  // it ends in failure at the next tick instead (it had not loaded, or the mode fails).
  bool begin_showing(Slot& slot, AdShowing what, float duration);

  AdMode mode_;
  SimulatedAdTimes times_;
  bool initialised_ = false;
  Slot interstitial_;
  Slot rewarded_;
  Slot banner_;
  bool banner_visible_ = false;
  AdShowing showing_ = AdShowing::Nothing;
  float shown_for_ = 0.f;
  float show_duration_ = 0.f;
  bool show_fails_ = false;  // the advert on screen ends in failure (fail mode, not loaded)
};

}  // namespace engine
