// Where the HUD's tutorial hand goes: each window installs the controls it owns under their
// HandTarget names, and the HUD reads the table row of the current step (game/model/
// guide_steps.cpp) to pick the gesture and the targets. An empty slot hides the hand.
//
// A window installs its target for a step with a HandTargetSlot member, once its controls
// are found; the slot is emptied when the window goes away:
//
//   class RepairWindow : public BaseWindowWrapper<RepairWindow> {
//     HandTargetSlot firstPieceHand_;                        // member
//     void InitCtrl() override {                             // controls found
//       firstPieceHand_.Install(HandTarget::RepairFirstPiece, [this] { return FirstPiece(); });
//     }
//   };
//
// then raises SetGuide [true] at the moment its step asks for the hand.
#pragma once

#include <functional>

#include "game/model/guide_steps.h"

namespace engine {
class Transform;
}

namespace curio {

using HandTargetFn = std::function<engine::Transform*()>;

// The control installed for target now; nullptr when none is installed or it answers none.
engine::Transform* ResolveHandTarget(HandTarget target);
bool HasHandTarget(HandTarget target);
// Installs (or replaces) the function that answers target; an empty fn empties the slot.
void SetHandTarget(HandTarget target, HandTargetFn fn);
void ClearHandTarget(HandTarget target);
void ClearHandTargets();  // every slot (tests, total reset)

// One installed target that empties its slot when destroyed or reinstalled elsewhere.
class HandTargetSlot {
 public:
  HandTargetSlot() = default;
  HandTargetSlot(const HandTargetSlot&) = delete;
  HandTargetSlot& operator=(const HandTargetSlot&) = delete;
  ~HandTargetSlot() { Clear(); }

  void Install(HandTarget target, HandTargetFn fn);
  // Empties the slot when it still holds this installation.
  void Clear();
  HandTarget target() const { return target_; }

 private:
  HandTarget target_ = HandTarget::None;
  unsigned generation_ = 0;
};

}  // namespace curio
