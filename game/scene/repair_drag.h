// The repair table's piece drag: the piece the repair window hands over (SetRepairPiece)
// follows the finger within the table's bounds, and a release gives it back (UsePiece
// [false]) unless the table took it first (FinishSetPiece).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace curio {

class RepairDrag {
 public:
  // Bounds of a dragged piece; world units.
  static constexpr float REPAIR_LOWEST_X = -8.417f;
  static constexpr float REPAIR_HIGHEST_X = -8.067f;
  static constexpr float REPAIR_LOWEST_Z = 10.045f;
  static constexpr float REPAIR_HIGHEST_Z = 10.677f;

  // One frame in the repair mode.
  void Update();
  // A new mode: no press under way.
  void ResetPointer() { downPos_ = engine::Vec2(0.f); }
  void SetPiece(engine::GameObject* piece) { target_ = piece; }
  void Drop() { target_ = engine::ObjectRef(); }
  engine::GameObject* target() const { return target_.get(); }

 private:
  engine::ObjectRef target_;
  engine::Vec2 downPos_{0.f};
};

}  // namespace curio
