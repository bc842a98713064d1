// The repair table's piece drag: the piece the repair window hands over (SetRepairPiece)
// follows the finger within the table's bounds, and a release gives it back (UsePiece
// [false]) unless the table took it first (FinishSetPiece).
//
// The piece lies on the table under the finger, lifted a fingertip's height up the screen so
// the finger does not hide it: the point under the finger, not a scaled distance, so it keeps
// to the finger one to one at any screen shape, and a drag past a bound never shifts it from
// the finger once it comes back.
//
// Tap instead of drag (the setting): a press and release in one spot pick the piece (its entry
// in the repair window lifts, its place on the silhouette lights up); the next press on that
// place puts it there through the drag's own check (RepairTableView::CheckDis), a press
// anywhere else gives it back. A press that moves is a drag, as without the setting.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Camera;
}

namespace curio {

struct RepairDragBounds {
  float lowX, highX, lowZ, highZ;
};

class RepairDrag {
 public:
  // Bounds of a dragged piece; world units.
  static constexpr float REPAIR_LOWEST_X = -8.417f;
  static constexpr float REPAIR_HIGHEST_X = -8.067f;
  static constexpr float REPAIR_LOWEST_Z = 10.045f;
  static constexpr float REPAIR_HIGHEST_Z = 10.677f;
  static constexpr RepairDragBounds kBounds{REPAIR_LOWEST_X, REPAIR_HIGHEST_X, REPAIR_LOWEST_Z,
                                            REPAIR_HIGHEST_Z};
  // The lift in units of the 750-wide UI layout (66 px on a 450 px wide screen), at most a
  // tenth of the screen's height (wide windows).
  static constexpr float kLiftUnits = 110.f;
  static constexpr float kReferenceWidth = 750.f;
  // One frame in the repair mode; cam sees the table (the repair camera).
  void Update(const engine::Camera* cam);
  // A new mode: no press under way, a picked piece given back.
  void ResetPointer();
  // The piece the table handed over; a piece picked before it is no longer in hand.
  void SetPiece(engine::GameObject* piece);
  // The table took the piece.
  void Drop();
  engine::GameObject* target() const { return target_.get(); }
  // The piece in hand was tapped and waits for the tap on its place.
  bool picked() const { return picked_; }
  // The piece in hand back to the table's pool (UsePiece [false]).
  void GiveBack();

  // The lift in pixels on a screen of w x h pixels.
  static float LiftPixels(float w, float h);
  // The piece's position for the pointer (pixels, y down) seen by cam: the point at the height
  // pieceY under the lifted pointer, x and z clamped to bounds, y unchanged.
  static engine::Vec3 PiecePosition(const engine::Camera& cam, engine::Vec2 pointer, float w, float h,
                                    float pieceY, const RepairDragBounds& bounds);

 private:
  // Tapped: the piece waits hidden, its place lit.
  void Pick();
  // Shown again, its place unlit; the piece stays in hand.
  void Unpick();
  // The press after a pick: on the piece's place it goes there, anywhere else it goes back.
  void SecondTap(const engine::Camera* cam, engine::Vec2 pixel);

  engine::ObjectRef target_;
  engine::Vec2 downPos_{0.f};  // where the press began
  bool moved_ = false;         // the press left its spot: a drag
  bool picked_ = false;
};

}  // namespace curio
