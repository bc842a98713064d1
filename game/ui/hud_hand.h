// The tutorial's on-screen hand of the HUD ("guide"): shown and hidden by SetGuide, placed and
// moved as the current step's row of the tutorial table says (its gesture and HandTargets,
// installed by the windows that own them), and the door swipe of the warehouse.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class RectTransform;
class Transform;
}  // namespace engine

namespace curio {

class HudHand {
 public:
  static constexpr float kMoveTime = 1.5f;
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

 private:
  void KillTweens();
  void Fire(std::string_view trigger);
  void PlaceAtDoor();
  // False (and the hand hidden) when there is no target; zBack keeps the hand in the HUD's
  // plane.
  bool PlaceAt(engine::Transform* target, bool zBack);

  engine::Ref<engine::RectTransform> hand_;
  engine::Ref<engine::Animator> anim_;
  engine::Tween tween_;
  // The running gesture: its start point and kind, so each repeat needs no new callback state.
  engine::Vec3 start_{0.f};
  engine::Vec2 target_{0.f};
  bool isBeg_ = false;
};

}  // namespace curio
