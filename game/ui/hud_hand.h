// The tutorial's on-screen hand of the HUD ("guide"): shown and hidden by SetGuide, placed and
// moved as the current step's row of the tutorial table says (its gesture and HandTargets,
// installed by the windows that own them), and the door swipe of the warehouse.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_rect.h"
#include "game/model/guide_steps.h"

namespace engine {
class Animator;
class RectTransform;
class Transform;
}  // namespace engine

namespace curio {

class HudHand {
 public:
  static constexpr float kMoveTime = 1.5f;
  // Tap instead of drag: the hand rests kTapHold seconds on each end, kTapGlide between.
  static constexpr float kTapHold = 1.2f;
  static constexpr float kTapGlide = 0.4f;
  // The door swipe's start, low in the middle of the screen.
  static constexpr engine::Vec2 kDoorPos{0.f, -300.f};

  // The hand object and its animator (triggers "Slide" and "Click").
  void Bind(engine::RectTransform* hand);
  engine::RectTransform* hand() const { return hand_.get(); }

  // SetGuide [show]: hidden (gesture stopped), or shown as the current step's row says.
  void Show(bool show);
  // The door swipe, when the hand is not already shown.
  void ShowDoorTip();
  // Hidden with its gesture stopped.
  void Hide();
  // Repeats the gesture until stopped: towards target (world x, y) when isBeg, else the
  // anchored position slides to (0, 0).
  void Move(bool isBeg, engine::Vec2 target);
  // Per frame: a hand that points at or taps a button follows it (it may still be popping in
  // or moving with its panel).
  void Update();

  // Where the tip goes to point at a button from beside it, in screen units: under its bottom
  // edge (the hand upright, hanging below and right of its tip), else over its top edge (the
  // hand turned over, pointing down), else right or left of it; the first whose hand stays on
  // the screen, else on its centre.
  struct Beside {
    engine::Vec2 tip{0.f};
    bool turned = false;  // turned over: pointing down from above
  };
  static Beside TipBeside(const engine::UiRect& button, const engine::UiRect& screen);
  // The upright hand's reach from its tip (units).
  static constexpr float kReachLeft = 36.f, kReachRight = 84.f, kReachDown = 114.f, kReachUp = 6.f;
  static constexpr float kGap = 6.f;
  // The hand's rect in screen units for a tip and its turn.
  static engine::UiRect HandRect(const Beside& at);

 private:
  void KillTweens();
  void Fire(std::string_view trigger);
  void PlaceAtDoor();
  // Taps where it is, glides to `to` and taps there, and back, repeatedly.
  void TapThenTap(engine::Transform* to);
  // False (and the hand hidden) when there is no target; zBack keeps the hand in the HUD's
  // plane.
  bool PlaceAt(engine::Transform* target, bool zBack);
  // Beside the target's rect when it is a UI control; else on its position.
  void PlaceBeside(engine::Transform& target, bool zBack);

  engine::Ref<engine::RectTransform> hand_;
  engine::Ref<engine::Animator> anim_;
  engine::Tween tween_;
  // The running gesture: its start point and kind, so each repeat needs no new callback state.
  engine::Vec3 start_{0.f};
  engine::Vec2 target_{0.f};
  bool isBeg_ = false;
  // The button a Point or Tap gesture stays beside; None for other gestures.
  HandTarget besideTarget_ = HandTarget::None;
  bool besideZBack_ = false;
};

}  // namespace curio
