// Taps in the warehouse, by the tag of the hit collider: a piece flies to the fly point and
// is handed to the search window, money and sundries shrink away and are credited, a box
// starts a magnifier search. The pick-ups in flight are a fixed set, so taps allocate nothing.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/ray.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace curio {

class CameraMgr;

class WareHouseHits {
 public:
  // What a press along the ray takes: the first collider it meets, except that junk and money
  // give way to a piece behind them (the search's goal, small and often half behind them). A
  // closed box still hides what it holds.
  static std::optional<engine::RaycastHit> Pick(const engine::Scene& scene, const engine::Ray& ray);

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
