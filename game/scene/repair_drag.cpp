#include "game/scene/repair_drag.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/frame/send.h"
#include "game/scene/camera_rig.h"
#include "game/scene/world_view_mgr.h"

namespace curio {

void RepairDrag::Update() {
  if (engine::Input::pointer_down()) downPos_ = engine::Input::pointer_position();
  if (engine::Input::pointer_held() && !engine::Input::pointer_up()) {
    engine::GameObject* piece = target_.get();
    if (piece == nullptr) return;
    const engine::Vec2 inputPos = engine::Input::pointer_position();
    engine::Vec3 p = piece->transform().position();
    p.x += (inputPos.x - downPos_.x) / CameraRig::ScreenW() * 0.35f;
    // Pixels count down from the top: a finger moving up pushes the piece away (+z).
    p.z -= (inputPos.y - downPos_.y) / CameraRig::ScreenH() * 0.8f;
    p.x = std::clamp(p.x, REPAIR_LOWEST_X, REPAIR_HIGHEST_X);
    p.z = std::clamp(p.z, REPAIR_LOWEST_Z, REPAIR_HIGHEST_Z);
    piece->transform().set_position(p);
    downPos_ = inputPos;
    WorldViewMgr::Instance().CheckDis(piece);
  }
  if (engine::Input::pointer_up()) {
    downPos_ = engine::Vec2(0.f);
    if (target_.get() != nullptr) {
      target_ = engine::ObjectRef();
      Send::SendMsg(SendType::UsePiece, {false});
    }
  }
}

}  // namespace curio
