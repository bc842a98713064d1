#include "game/scene/repair_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ray.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_event_system.h"
#include "game/frame/send.h"
#include "game/scene/camera_rig.h"
#include "game/scene/repair_table_view.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/tap_gesture.h"

namespace curio {
namespace {

RepairTableView* Table() {
  WorldView* view = WorldViewMgr::Instance().worldView();
  return view ? view->repairTableView() : nullptr;
}

}  // namespace

float RepairDrag::LiftPixels(float w, float h) {
  return std::min(kLiftUnits * w / kReferenceWidth, 0.1f * h);
}

engine::Vec3 RepairDrag::PiecePosition(const engine::Camera& cam, engine::Vec2 pointer, float w, float h,
                                       float pieceY, const RepairDragBounds& bounds) {
  const engine::Vec2 lifted{pointer.x, pointer.y - LiftPixels(w, h)};
  const engine::Ray ray = cam.screen_point_to_ray(lifted, w, h);
  engine::Vec3 p = ray.origin;
  // A camera looking along the table (never the repair camera) keeps the ray's own point.
  if (std::abs(ray.direction.y) > 1e-6f) p = ray.point_at((pieceY - ray.origin.y) / ray.direction.y);
  return {std::clamp(p.x, bounds.lowX, bounds.highX), pieceY, std::clamp(p.z, bounds.lowZ, bounds.highZ)};
}

void RepairDrag::Update(const engine::Camera* cam) {
  const engine::Vec2 pointer = engine::Input::pointer_position();
  if (engine::Input::pointer_down()) {
    // A press on another piece's entry has already handed that piece over (SetPiece).
    if (picked_) SecondTap(cam, pointer);
    downPos_ = pointer;
    moved_ = false;
  }
  if (picked_) return;
  if (engine::Input::pointer_held() && !engine::Input::pointer_up()) {
    engine::GameObject* piece = target_.get();
    if (piece == nullptr || cam == nullptr) return;
    // With tap instead of drag the piece waits until the finger leaves the tap's spot.
    if (!moved_ && TapGesture::On() && TapGesture::IsTap(downPos_, pointer)) return;
    moved_ = true;
    piece->transform().set_position(PiecePosition(*cam, pointer, CameraRig::ScreenW(), CameraRig::ScreenH(),
                                                  piece->transform().position().y, kBounds));
    WorldViewMgr::Instance().CheckDis(piece);
  }
  if (engine::Input::pointer_up()) {
    const bool tap = !moved_ && TapGesture::On() && TapGesture::IsTap(downPos_, pointer);
    downPos_ = engine::Vec2(0.f);
    moved_ = false;
    if (target_.get() == nullptr) return;
    if (tap) {
      Pick();
      return;
    }
    GiveBack();
  }
}

void RepairDrag::Pick() {
  engine::GameObject* piece = target_.get();
  if (piece == nullptr) return;
  // The entry shows the pick (RepairItem); the piece itself waits out of sight.
  picked_ = true;
  piece->set_active(false);
  if (RepairTableView* table = Table()) table->MarkPlace(true);
}

void RepairDrag::Unpick() {
  if (!picked_) return;
  picked_ = false;
  if (engine::GameObject* piece = target_.get()) piece->set_active(true);
  if (RepairTableView* table = Table()) table->MarkPlace(false);
}

void RepairDrag::SecondTap(const engine::Camera* cam, engine::Vec2 pixel) {
  Unpick();
  engine::GameObject* piece = target_.get();
  RepairTableView* table = Table();
  if (piece == nullptr) return;
  // A press the UI took is never on the table behind it.
  const bool onUi = engine::UiEventSystem::instance().pressed_on_ui();
  if (!onUi && cam != nullptr && table != nullptr && table->offsetPiece() != nullptr &&
      table->OnPlace(*cam, pixel, CameraRig::ScreenW(), CameraRig::ScreenH())) {
    // Dropped onto its place: the drag's own check snaps it in (or, for a piece already
    // placed, leaves it in hand, and it goes back like a drag released there).
    piece->transform().set_position(table->offsetPiece()->position());
    WorldViewMgr::Instance().CheckDis(piece);
  }
  if (target_.get() != nullptr) GiveBack();
}

void RepairDrag::SetPiece(engine::GameObject* piece) {
  Unpick();
  target_ = piece;
}

void RepairDrag::Drop() {
  Unpick();
  target_ = engine::ObjectRef();
}

void RepairDrag::GiveBack() {
  Unpick();
  if (target_.get() == nullptr) return;
  target_ = engine::ObjectRef();
  Send::SendMsg(SendType::UsePiece, {false});
}

void RepairDrag::ResetPointer() {
  downPos_ = engine::Vec2(0.f);
  GiveBack();
}

}  // namespace curio
