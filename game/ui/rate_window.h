// The rating prompt after the second search of the first map square: five stars, "later" and
// "never". Once the player rates or says never it is saved and never asked again; "later"
// asks again three searches of that square on. There is no store to send the player to: a
// rating is an analytics event ("Rate" with the stars).
#pragma once

#include <array>

#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace curio {

class RateWindow : public BaseWindowWrapper<RateWindow> {
 public:
  static constexpr const char* kWindowName = "RateWindow";
  // 0: not answered, 1: rated, 2: never.
  static constexpr const char* RATE_STATE = "RATE_STATE";
  // The search count of the first square at which to ask (again).
  static constexpr const char* RATE_NEXT = "RATE_NEXT";
  static constexpr int kFirstAsk = 2;
  static constexpr int kLaterSearches = 3;
  static constexpr int kStars = 5;
  static constexpr float kThanksTime = 0.6f;
  static constexpr const char* kRateEvent = "Rate";

  enum class State { None = 0, Rated = 1, Never = 2 };

  static State SavedState();
  // Whether the prompt is due when the first square has been searched searchCount times.
  static bool ShouldAsk(int searchCount);
  // Opens the prompt when it is due (the ShowRate message's handler calls it).
  static bool Ask(int searchCount);

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnStarClick(int stars);
  void OnLaterClick();
  void OnNeverClick();

  engine::Button* star(int i) const { return stars_[static_cast<std::size_t>(i)].get(); }
  engine::Button* btnLater() const { return btnLater_.get(); }
  engine::Button* btnNever() const { return btnNever_.get(); }
  int shownStars() const { return shownStars_; }

 private:
  void LightStars(int n);

  std::array<engine::Ref<engine::Button>, kStars> stars_;
  std::array<ButtonHook, kStars> starHooks_;
  engine::Ref<engine::Button> btnLater_;
  engine::Ref<engine::Button> btnNever_;
  ButtonHook laterHook_, neverHook_;
  engine::Tween thanks_;
  int searchCount_ = 0;
  int shownStars_ = 0;
  bool answered_ = false;
};

}  // namespace curio
