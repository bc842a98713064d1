/*
 * Decides what a tap in the warehouse takes and carries the pick-up through to its reward. Check
 * claims a slot in pickups_, stores the value its tween is about to change and starts the tween.
 * The tween's end calls FinishPiece or FinishScaled with the slot number, which frees the slot,
 * hides the object, puts the stored value back and sends the result. A box takes no slot and sends
 * a magnifier request instead. The callbacks hold this, so the WareHouseHits object has to outlive
 * its running tweens.
 */
#include "game/scene/ware_house_hits.h"

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/economy/currency_mgr.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/world_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/dialog_window.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

void SetColliders(engine::GameObject& o, bool enabled) {
  for (const auto& c : o.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get())) col->set_enabled(enabled);
}

}  // namespace

// Goes on past the first free slot, because the tapped object may sit in a later one: with slot 0
// free and o busy in slot 3 the result is -2, not 0.
int WareHouseHits::FreePickup(const engine::GameObject& o) {
  int free = -1;
  for (int i = 0; i < kPickups; ++i) {
    Pickup& p = pickups_[i];
    // An object destroyed in mid-tween may never reach its finish call, so its slot is reclaimed
    // here, on a later tap.
    if (p.busy && p.object.get() == nullptr) p.busy = false;  // its object is gone
    if (p.busy && p.object.get() == &o) return -2;            // already on its way
    if (!p.busy && free < 0) free = i;
  }
  if (free < 0) engine::Log::warning("CameraMgr: too many pick-ups at once; tap ignored");
  return free;
}

bool WareHouseHits::IsPickingUp(const engine::GameObject& o) const {
  for (const Pickup& p : pickups_)
    if (p.busy && p.object.get() == &o) return true;
  return false;
}

std::optional<engine::RaycastHit> WareHouseHits::Pick(const engine::Scene& scene, const engine::Ray& ray) {
  auto hit = engine::Physics::raycast(scene, ray, engine::Physics::kInfinity, engine::Layers::kAll);
  if (!hit || !(hit->object->compare_tag("Money") || hit->object->compare_tag("Sundries"))) return hit;
  // The second ray tests the piece layer alone, so the junk that stopped the first ray cannot stop
  // this one.
  if (auto piece = engine::Physics::raycast(scene, ray, engine::Physics::kInfinity,
                                            engine::Layers::bit(engine::Layers::kPiece));
      piece && piece->object->compare_tag("ItemPiece"))
    return piece;
  return hit;
}

void WareHouseHits::Check(engine::GameObject* hit) {
  if (hit == nullptr) return;
  const std::string& tag = hit->tag();
  if (tag == "ItemPiece") {
    engine::Transform* fly = WorldViewMgr::Instance().GetFlyPoint();
    if (fly == nullptr) {
      engine::Log::error("CameraMgr: the warehouse has no FlyPoint");
      return;
    }
    const int slot = FreePickup(*hit);
    if (slot < 0) return;
    // The position is stored before the move starts; FinishPiece needs it to put the piece back in
    // its slot.
    pickups_[slot] = Pickup{hit->ref(), hit->transform().position(), true};
    engine::move(hit->transform(), fly->position(), 0.25f)
        .set_ease(engine::Ease::Linear)
        .on_complete([this, slot] { FinishPiece(slot); });
  } else if (tag == "Money" || tag == "Sundries") {
    const int slot = FreePickup(*hit);
    if (slot < 0) return;
    const bool money = tag == "Money";
    engine::Transform& t = hit->transform();
    pickups_[slot] = Pickup{hit->ref(), t.local_scale(), true};
    // With its colliders off, the shrinking object no longer catches taps meant for what lies
    // behind it.
    SetColliders(*hit, false);
    engine::TweenManager& m = engine::TweenManager::global();
    m.sequence()
        .append(engine::scale(t, t.local_scale() * 1.2f, 0.1f).set_ease(engine::Ease::Linear))
        .append(engine::scale(t, engine::Vec3(0.f), 0.25f).set_ease(engine::Ease::Linear))
        .append_callback([this, slot, money] { FinishScaled(slot, money); })
        .set_link(*hit);
  } else if (tag == "Box") {
    if (WorldMgr::Instance().CheckIsSearching()) {
      LogRefused("search a box", "another box is being searched");
      return;
    }
    engine::Transform* box = &hit->transform();
    Send::SendMsg(SendType::SetMagnifier, {box, cam_.GetWareHouseScreenPos(box->position()), true});
  }
}

void WareHouseHits::FinishPiece(int slot) {
  Pickup& p = pickups_[slot];
  p.busy = false;
  engine::GameObject* o = p.object.get();
  if (o == nullptr) return;
  // Hidden before it is moved back, so the jump is not seen, and before NextSearchGuide, which
  // counts an active piece as still to be found.
  o->set_active(false);
  o->transform().set_position(p.value);
  // The pointer's tour moves on to the next piece.
  if (BattleMgr::Instance().AtGuide(GuideStep::PickPieces)) {
    WorldViewMgr::Instance().NextSearchGuide();
    WindowMgr& windows = WindowMgr::Instance();
    if (windows.IsOpen(DialogWindow::kWindowName)) windows.CloseWindow(DialogWindow::kWindowName);
  }
  Send::SendMsg(SendType::EnablePiece, {std::string_view(o->name())});
}

void WareHouseHits::FinishScaled(int slot, bool money) {
  Pickup& p = pickups_[slot];
  p.busy = false;
  engine::GameObject* o = p.object.get();
  if (o == nullptr) return;
  // Colliders and scale go back to their state before the tap, because a later lay-out just
  // activates the object and would otherwise show it shrunk to nothing and deaf to taps.
  SetColliders(*o, true);
  o->set_active(false);
  o->transform().set_local_scale(p.value);
  if (money) {
    CurrencyMgr& c = CurrencyMgr::Instance();
    c.SetGold(c.Gold() + 30.0);
    Send::SendMsg(SendType::ShowFlyCoin, {cam_.GetWareHouseScreenPos(o->transform().position()), 10});
  } else {
    Send::SendMsg(SendType::GetSundries, {true, std::string_view(o->name())});
  }
}

}  // namespace curio
