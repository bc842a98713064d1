#include "game/scene/repair_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ray.h"
#include "engine/scene/transform.h"
#include "game/frame/send.h"
#include "game/scene/camera_rig.h"
#include "game/scene/world_view_mgr.h"

namespace curio {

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
  if (engine::Input::pointer_down()) downPos_ = engine::Input::pointer_position();
  if (engine::Input::pointer_held() && !engine::Input::pointer_up()) {
    engine::GameObject* piece = target_.get();
    if (piece == nullptr || cam == nullptr) return;
    const engine::Vec2 inputPos = engine::Input::pointer_position();
    piece->transform().set_position(PiecePosition(*cam, inputPos, CameraRig::ScreenW(), CameraRig::ScreenH(),
                                                  piece->transform().position().y, kBounds));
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
