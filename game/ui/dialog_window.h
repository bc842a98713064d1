// The tutorial's speech box: shows one of its numbered texts (SetDesc) until its next button
// is pressed or the step (or play mode) it was opened at is left. It sits where it covers
// nothing the step needs (game/ui/dialog_placement.h), chosen again when the step or the
// screen changes or something it must keep clear comes under it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/frame/payload.h"
#include "game/model/battle_state.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/dialog_placement.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace curio {

class DialogWindow : public BaseWindowWrapper<DialogWindow> {
 public:
  static constexpr const char* kWindowName = "DialogWindow";

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  // [0] int n: shows exactly the text child named n.
  void SetDesc(Payload objs);
  void OnNextClick();
  void update(float dt) override;

  // Seconds a move to a new place takes.
  static constexpr float kMoveTime = 0.2f;
  // A covered box moves when the new place covers at most this share of what it covers now.
  static constexpr float kMoveShare = 0.5f;

  engine::Transform* guide() const { return guide_.get(); }
  engine::Transform* textRoot() const { return textRoot_.get(); }
  engine::Button* btnClose() const { return btnClose_.get(); }
  // The box's centre in screen units once placed (where it is going when it moves).
  engine::Vec2 placedCentre() const { return placedAt_; }
  engine::Vec2 boxSize() const;

 private:
  void StopGuideTween();
  // Closes the dialog once the step or mode it opened at is left.
  bool LeftItsStep();
  // Chooses the place again when asked to or when what it covers now can move off.
  void Place(bool choose);

  engine::Ref<engine::Transform> guide_;
  engine::Ref<engine::Transform> textRoot_;
  engine::Ref<engine::Button> btnClose_;
  ButtonHook nextHook_;
  engine::Tween guideTween_;
  engine::Ref<engine::RectTransform> guideRect_;
  engine::Tween moveTween_;
  DialogPlacement placement_;
  std::vector<DialogKeepClear> keep_;
  engine::Vec2 placedAt_{0.f};
  bool placed_ = false;  // placedAt_ holds a choice for this opening
  bool snap_ = true;     // the next placement jumps (the box is popping in)
  // The step and mode the shown text belongs to, taken at the first frame after it was set.
  bool stepKnown_ = false;
  int openedStep_ = 0;
  BattleState openedState_ = BattleState::Show;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace curio
