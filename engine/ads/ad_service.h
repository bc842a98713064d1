// The advertising layer the game talks to: interstitial, rewarded and banner adverts, with
// their events delivered on the main thread (from tick()).
#pragma once

#include <functional>
#include <memory>

namespace engine {

class AdService {
 public:
  using Callback = std::function<void()>;

  virtual ~AdService() = default;

  // Starts loading adverts. Nothing is loaded before this call.
  virtual void initialise() = 0;
  // Once per frame from the main loop with the unscaled frame time: advances loading and any
  // advert on screen, and fires the events below.
  virtual void tick(float unscaled_dt) = 0;

  virtual bool is_interstitial_loaded() const = 0;
  virtual void show_interstitial() = 0;

  virtual bool is_rewarded_loaded() const = 0;
  // Plays a rewarded advert; ends in exactly one of reward earned or rewarded failed to show.
  virtual void show_rewarded() = 0;

  virtual bool is_banner_loaded() const = 0;
  virtual void show_banner() = 0;
  virtual void hide_banner() = 0;
  virtual bool banner_visible() const = 0;

  // True while a full-screen advert covers the game (the renderer draws it, input is taken).
  virtual bool showing_fullscreen() const = 0;

  // One listener per event; setting replaces the previous one, an empty function clears it.
  void set_on_interstitial_closed(Callback cb) { on_interstitial_closed_ = std::move(cb); }
  void set_on_reward_earned(Callback cb) { on_reward_earned_ = std::move(cb); }
  void set_on_rewarded_failed_to_show(Callback cb) { on_rewarded_failed_ = std::move(cb); }

  // The process-wide advertising layer. Until a platform installs one: simulated, mode "ok".
  static AdService& current();
  static void set_current(std::unique_ptr<AdService> service);

 protected:
  // Copies before calling, so a listener may replace itself.
  void fire_interstitial_closed() { fire(on_interstitial_closed_); }
  void fire_reward_earned() { fire(on_reward_earned_); }
  void fire_rewarded_failed_to_show() { fire(on_rewarded_failed_); }

 private:
  static void fire(const Callback& cb) {
    if (!cb) return;
    Callback copy = cb;
    copy();
  }

  Callback on_interstitial_closed_;
  Callback on_reward_earned_;
  Callback on_rewarded_failed_;
};

}  // namespace engine
