// Taps in the warehouse, by the tag of the hit collider: a piece flies to the fly point and
// is handed to the search window, money and sundries shrink away and are credited, a box
// starts a magnifier search. The pick-ups in flight are a fixed set, so taps allocate nothing.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
}

namespace curio {

class CameraMgr;

class WareHouseHits {
 public:
  explicit WareHouseHits(CameraMgr& cam) : cam_(cam) {}

  void Check(engine::GameObject* hit);
  // A tapped piece, money or sundry still flying or shrinking away.
  bool IsPickingUp(const engine::GameObject& o) const;

 private:
  // A pick-up in flight (piece, money or sundry).
  struct Pickup {
    engine::ObjectRef object;
    engine::Vec3 value{0.f};  // the piece's position or the object's scale before the pick-up
    bool busy = false;
  };
  // A free slot; -2 when o is already on its way, -1 (logged) when all are busy.
  int FreePickup(const engine::GameObject& o);
  void FinishPiece(int slot);
  void FinishScaled(int slot, bool money);

  CameraMgr& cam_;
  static constexpr int kPickups = 16;
  Pickup pickups_[kPickups];
};

}  // namespace curio
