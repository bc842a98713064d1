/*
 * Runs the world camera each frame and turns presses on the 3D scene into taps. A frame first
 * refits the view after a resize, then judges the press, then moves the repair piece or pans, and
 * last reports the car button. Two separate locks hold back panning: the rig's canCtrl, which
 * flights switch off, and guideLock, which follows the tutorial. Messages are handed on to the
 * poses and the repair drag, which share this object's rig and offsets. Init has to run before the
 * first frame, since it sets up the rig.
 */
#include "game/scene/camera_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_event_system.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/model_hooks.h"
#include "game/scene/map_square.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<CameraMgr> kHandlers[] = {
    On<&CameraMgr::ChangeMode>(SendType::ChangeCameraMode),
    On<&CameraMgr::FinishSetPiece>(SendType::FinishSetPiece),
    On<&CameraMgr::SetCameraToRoom>(SendType::UnlockRefreshArea),
    On<&CameraMgr::SetCameraToSell>(SendType::SetCameraToSell),
    On<&CameraMgr::SetCameraToCar>(SendType::SetCameraToCar),
    On<&CameraMgr::SetRepairPiece>(SendType::SetRepairPiece),
    On<&CameraMgr::RefreshGuide>(SendType::RefreshGuide),
};

// Taps on the world are limited by this count, which leaves dialogs out; panning and the car
// button use the full count below.
int OpenCountWithoutDialog() { return WindowMgr::Instance().GetOpenCountWithoutDialog(); }
int OpenCount() { return static_cast<int>(WindowMgr::Instance().openList().size()); }

}  // namespace

void CameraMgr::Init() {
  rig_.Init();
  // The hook below delivers later changes of the lock, so the value for the current step is read
  // here once.
  guideLock = BattleMgr::Instance().GuideRowNow().panLocked;

  ModelHooks& hooks = GetModelHooks();
  hooks.set_camera_guide_lock = [](bool locked) {
    // The hooks are not removed by Clear, so they check that the manager still exists before they
    // touch it.
    if (CameraMgr::HasInstance()) CameraMgr::Instance().guideLock = locked;
  };
  hooks.set_camera_input = [](bool enabled) {
    if (CameraMgr::HasInstance()) CameraMgr::Instance().SetCtrl(enabled);
  };

  // Keeps a second Init from registering the handlers twice, which would run each of them twice
  // per message; Clear resets the flag.
  if (!registered_) {
    RegisterHandlers(kHandlers, this);
    registered_ = true;
  }
}

void CameraMgr::Clear() {
  if (!registered_) return;
  UnregisterHandlers(kHandlers, this);
  registered_ = false;
}

engine::Vec3 CameraMgr::OffsetWithUI() const {
  constexpr float kWideShare = 0.35f;
  if (CameraRig::ScreenW() <= CameraRig::ScreenH()) return showRoomOffsetWithUI;
  // On a wide screen z becomes -11.1 + (-13.1 + 11.1) x 0.35 = -11.8; x is 0.1 in both offsets and
  // stays so.
  return showRoomOffsetWithoutUI + (showRoomOffsetWithUI - showRoomOffsetWithoutUI) * kWideShare;
}

// ---- per frame ----------------------------------------------------------------------------------

void CameraMgr::Tick(float dt) {
  // The windows place their panels for a new size later in the same frame: the framing that
  // keeps clear of them runs now and again in the next frame.
  const bool resized = rig_.RefitIfResized();
  if (resized || reframeNext_) {
    poses_.Reframe();
    const BattleState mode = BattleMgr::Instance().State();
    if (mode == BattleState::Map || mode == BattleState::Sell) rig_.Settle(false);
  }
  reframeNext_ = resized;
  UpdateHit();
  // Read after UpdateHit, so a mode change made by a tap already counts for the drag and the pan
  // of this frame.
  const BattleState state = BattleMgr::Instance().State();
  if (state == BattleState::Repair) repairDrag_.Update(rig_.repair() ? rig_.repair() : rig_.main());
  // Called even while panning is barred, with the flag false, so the rig still gets its step each
  // frame.
  rig_.UpdatePan(dt, state, OpenCount() <= 1 && rig_.canCtrl && !guideLock);
  UpdateBtnGO();
}

void CameraMgr::UpdateHit() {
  // Press and release are tested one after the other in the same call, so a quick tap that does
  // both within one frame still counts.
  if (engine::Input::pointer_down()) {
    const BattleState state = BattleMgr::Instance().State();
    // A press that a button or window took is not a tap on the world behind it.
    const bool onUi = engine::UiEventSystem::instance().pressed_on_ui();
    pressOn_ = PressOn::Nothing;
    if (state == BattleState::Search && !onUi && canSearchHit && OpenCountWithoutDialog() <= 2)
      pressOn_ = PressOn::WareHouse;
    else if ((state == BattleState::Show || state == BattleState::Map) && !onUi &&
             OpenCountWithoutDialog() <= 1)
      pressOn_ = PressOn::Museum;
    pressAt_ = engine::Input::pointer_position();
    pressState_ = state;
    engine::Camera* cam = pressOn_ == PressOn::WareHouse ? rig_.wareHouse() : rig_.main();
    if (cam == nullptr) pressOn_ = PressOn::Nothing;
    if (pressOn_ != PressOn::Nothing)
      pressRay_ = cam->screen_point_to_ray(pressAt_, CameraRig::ScreenW(), CameraRig::ScreenH());
  }
  if (!engine::Input::pointer_up() || pressOn_ == PressOn::Nothing) return;
  // Cleared before the tap is acted on, so one press gives at most one tap, whatever the checks
  // below decide.
  pressOn_ = PressOn::Nothing;
  const BattleState state = pressState_;
  // A finger that moved further than a little slop panned: no tap.
  const float slop = std::max(8.f, 0.03f * std::min(CameraRig::ScreenW(), CameraRig::ScreenH()));
  const engine::Vec2 moved = engine::Input::pointer_position() - pressAt_;
  // Each axis is tested by itself, so a move of 30 by 30 passes a slop of 32.4. A mode change
  // between press and release also cancels the tap.
  if (std::abs(moved.x) > slop || std::abs(moved.y) > slop || BattleMgr::Instance().State() != state) return;
  if (state == BattleState::Search) {
    if (const engine::Scene* scene = engine::Scene::current())
      if (auto hit = WareHouseHits::Pick(*scene, pressRay_)) wareHouseHits_.Check(hit->object);
    return;
  }
  // Uses the ray stored at the press, so the object under the finger then is the one tapped, even
  // if the rig has moved since.
  if (auto hit = engine::Physics::raycast(pressRay_, engine::Physics::kInfinity, engine::Layers::kAll)) {
    if (state == BattleState::Map) {
      if (MapSquare* square = MapSquare::OfBuilding(*hit->object)) square->Tap();
    } else {
      museumHits_.Check(hit->object);
    }
  }
}

void CameraMgr::UpdateBtnGO() {
  engine::Transform* r = rig();
  if (r == nullptr || BattleMgr::Instance().State() != BattleState::Show || !canShowBtnCar) return;
  const engine::Vec3 p = r->position();
  // At the default offset without UI, x = 0.1 and z = -11.1, neither limit is passed and the
  // button stays hidden.
  const bool wanted = (p.x > 0.16f || p.z > -1.5f) && OpenCount() <= 1;
  // isCarIn_ remembers the last report, so EnableBtnCar goes out on a change and not every frame.
  if (wanted && isCarIn_) {
    isCarIn_ = false;
    Send::SendMsg(SendType::EnableBtnCar, {true});
  } else if (!wanted && !isCarIn_) {
    isCarIn_ = true;
    Send::SendMsg(SendType::EnableBtnCar, {false});
  }
}

// ---- message handlers ---------------------------------------------------------------------------

void CameraMgr::ChangeMode() {
  // The new pose is in place before CloseBlack is sent, so receivers of that message find the
  // camera already set for the mode.
  poses_.ChangeMode();
  repairDrag_.ResetPointer();
  Send::SendMsg(SendType::CloseBlack, {false});
}

void CameraMgr::FinishSetPiece() { repairDrag_.Drop(); }

void CameraMgr::SetRepairPiece(Payload objs) {
  repairDrag_.SetPiece(PayloadGet<engine::GameObject*>(objs, 0));
}

void CameraMgr::SetCameraToRoom(Payload objs) { poses_.FlyToBoughtRoom(PayloadGet<int>(objs, 0)); }

void CameraMgr::SetCameraToSell() { poses_.FlyToSell(); }

void CameraMgr::SetCameraToCar() { poses_.FlyToCar(); }

void CameraMgr::RefreshGuide() {
  BattleMgr& battle = BattleMgr::Instance();
  if (battle.State() != BattleState::Show || !battle.AtGuide(GuideStep::TicketLine)) return;
  if (engine::Transform* line = WorldViewMgr::Instance().GetLinePoint())
    rig_.FlyTo(line->position(), OffsetWithUI(), 0.5f, nullptr);
}

// ---- screen positions ---------------------------------------------------------------------------

engine::Vec3 CameraMgr::GetScreenPos(const engine::Transform* target) const {
  // A zero result also means the exact screen centre, so a caller cannot tell a missing target
  // from a centred one.
  if (target == nullptr) return engine::Vec3(0.f);
  return rig_.ScreenPosOf(rig_.main(), target->position());
}

engine::Vec3 CameraMgr::GetWareHouseScreenPos(const engine::Vec3& world) const {
  return rig_.ScreenPosOf(rig_.wareHouse(), world);
}

}  // namespace curio
