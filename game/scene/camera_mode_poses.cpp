/*
 * Places the camera for each play mode and flies it to targets that messages ask for. ChangeMode
 * reads the state from BattleMgr, takes that mode's pose, switches the cameras and then settles
 * the rig, telling it whether a glide is under way. Some modes also open their window and move the
 * tutorial on, so entering a mode has effects beyond the camera. Flights lock input through the
 * rig's canCtrl; some give it back on arrival, others leave that to a later step. The world view
 * must already hold the target points, since a missing one mostly means that nothing moves.
 */
#include "game/scene/camera_mode_poses.h"

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/guide_steps.h"
#include "game/model/world_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/light_mgr.h"
#include "game/scene/repair_layout.h"
#include "game/scene/view_framing.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/dialog_window.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// The light manager may not exist yet; the check skips the change instead of asking for an
// instance.
void SetSearchLight(bool search) {
  if (LightMgr::HasInstance()) LightMgr::Instance().ChangeLightEluer(search);
}

}  // namespace

// ---- the pose of each mode ----------------------------------------------------------------------

void CameraModePoses::ChangeMode() {
  CameraRig& rig = cam_.cameraRig();
  if (rig.main() == nullptr) return;
  WorldViewMgr& world = WorldViewMgr::Instance();
  // Reset before the switch because only EnterShow can set it; a value left from an earlier mode
  // would tell Settle of a glide that is not running.
  flying_ = false;
  switch (BattleMgr::Instance().State()) {
    case BattleState::Show:
      EnterShow();
      break;
    case BattleState::Map:
      // The point's pose comes first and Reframe then adjusts it to the screen; in the other order
      // the plain pose would undo the framing.
      rig.TakePointPose(world.GetCameraPoint());
      Reframe();
      rig.SetMainCameras(true);
      rig.SetWareHouseCameras(false);
      rig.SetRepairCamera(false);
      rig.SyncGuideSizes(false);
      break;
    case BattleState::Search:
      EnterSearch();
      break;
    case BattleState::Repair:
      EnterRepair();
      break;
    case BattleState::Sell:
      EnterSell();
      break;
  }
  rig.Settle(flying_);
}

void CameraModePoses::EnterShow() {
  CameraRig& rig = cam_.cameraRig();
  BattleMgr& battle = BattleMgr::Instance();
  WorldViewMgr& world = WorldViewMgr::Instance();
  SetSearchLight(false);
  // The default pose is the starting point; the tutorial glide or the return from the sell room
  // below then moves the rig away from it.
  rig.TakeDefaultPose();
  rig.SetMainCameras(true);
  rig.SetWareHouseCameras(false);
  rig.SetRepairCamera(false);
  rig.SyncGuideSizes(false);
  // The step's glide back to its target.
  const GuideStepRow& step = battle.GuideRowNow();
  if (step.museumGlide != GuideTarget::None && GuideConditionHolds(step.glideWhen)) {
    // No arrival callback is passed to this flight, so it does not give control back when it ends.
    if (step.glideLocksInput) rig.canCtrl = false;
    if (engine::Transform* t = world.GuideCameraTarget(step.museumGlide)) {
      rig.FlyTo(t->position(), cam_.OffsetWithUI(), step.glideSeconds, nullptr);
      flying_ = true;
    }
  }
  // Coming back from selling, the rig is put over the sell room at once, without a flight. Control
  // is given back here because FlyToSell took it and has no arrival callback to return it.
  if (battle.lastState() == BattleState::Sell) {
    if (engine::Transform* t = world.GetSellRoom())
      if (engine::Transform* r = rig.transform())
        r->set_position(rig.PoseOver(t->position(), cam_.OffsetWithUI()));
    rig.canCtrl = true;
  }
  cam_.canShowBtnCar = true;
  WorldMgr::Instance().CheckRate();
}

void CameraModePoses::EnterSearch() {
  CameraRig& rig = cam_.cameraRig();
  WorldViewMgr& world = WorldViewMgr::Instance();
  SetSearchLight(true);
  rig.TakePointPose(world.GetCameraPoint());
  rig.SetMainCameras(false);
  rig.SetWareHouseCameras(true);
  rig.SetRepairCamera(false);
  engine::Transform* r = rig.transform();
  if (engine::Transform* p2 = world.GetWareHouseCameraPoint2()) {
    // Runs before the tweens read the point's pose, so they head for the point as it stands after
    // the framing.
    rig.FrameWareHouse(p2);
    // The camera walks in; the door may be opened once it has arrived.
    engine::rotate(*r, p2->euler_angles(), 1.f, engine::RotateMode::Shortest).set_ease(engine::Ease::InQuad);
    // The callback hangs on the move alone; the turn lasts the same 1 s with the same ease, so
    // both finish together.
    engine::move(*r, p2->position(), 1.f).set_ease(engine::Ease::InQuad).on_complete([] {
      if (BattleMgr::Instance().AtGuide(GuideStep::PickPieces)) Send::SendMsg(SendType::SetGuide, {true});
      WorldMgr::Instance().CanOpenDoor();
    });
  } else {
    engine::Log::error("CameraMgr: the warehouse has no CameraPoint2");
    // Without a second point there is no walk to wait for, so the step that otherwise follows the
    // arrival is taken at once.
    WorldMgr::Instance().CanOpenDoor();
  }
}

void CameraModePoses::EnterRepair() {
  CameraRig& rig = cam_.cameraRig();
  // Unlike the other modes, the point's pose is taken together with the repair layout's shift and
  // zoom.
  rig.TakePointPose(WorldViewMgr::Instance().GetCameraPoint(), &RepairLayout::SceneShift,
                    &RepairLayout::SceneZoom);
  rig.SetMainCameras(true);
  rig.SetWareHouseCameras(false);
  rig.SetRepairCamera(true);
  rig.SyncGuideSizes(true);
  // The window is opened before SetRepair is sent, so it is there when the message brings the item
  // last picked in the museum.
  WindowMgr::Instance().OpenWindow("RepairWindow");
  Send::SendMsg(SendType::SetRepair, {cam_.offsetInfo()});
  // Runs once per tutorial: the guide leaves the repair table's step here, so its marker and
  // dialog are taken down.
  if (BattleMgr::Instance().AdvanceGuideFrom(GuideStep::RepairTable)) {
    WorldViewMgr::Instance().DisableGuide();
    Send::SendMsg(SendType::SetGuide, {true});
    WindowMgr::Instance().CloseWindow(DialogWindow::kWindowName);
  }
}

void CameraModePoses::EnterSell() {
  CameraRig& rig = cam_.cameraRig();
  rig.TakePointPose(WorldViewMgr::Instance().GetCameraPoint());
  rig.SetMainCameras(true);
  rig.SetWareHouseCameras(false);
  rig.SyncGuideSizes(false);
  WindowMgr::Instance().OpenWindow("SellWindow");
  // Framed with the window open: the sign and the counter keep clear of its panels.
  Reframe();
  rig.SyncGuideSizes(false);
  if (BattleMgr::Instance().AdvanceGuideFrom(GuideStep::EnterSell)) {
    WindowMgr::Instance().OpenWindow(DialogWindow::kWindowName);
    // The guide has just left EnterSell, so the text comes from the Done row. The dialog is opened
    // first so that it can take the text.
    Send::SendMsg(SendType::SetDesc, {GuideRow(GuideStep::Done).entryDialog});
  }
}

void CameraModePoses::Reframe() {
  engine::Camera* main = cam_.cameraRig().main();
  engine::Transform* point = WorldViewMgr::Instance().GetCameraPoint();
  // A resize can call this in any frame, so a missing camera or point is an ordinary case and
  // leaves the view alone.
  if (main == nullptr || point == nullptr) return;
  switch (BattleMgr::Instance().State()) {
    case BattleState::Map:
      FrameMap(*main, *point);
      break;
    case BattleState::Sell:
      FrameSell(*main, *point);
      break;
    default:
      // The remaining modes have no framing of their own here; leaving now also skips the guide
      // camera sync below.
      return;
  }
  cam_.cameraRig().SyncGuideSizes(false);
}

// ---- the start pose -----------------------------------------------------------------------------

void CameraModePoses::SetCameraPos() {
  CameraRig& rig = cam_.cameraRig();
  engine::Transform* r = rig.transform();
  if (r == nullptr) return;
  const GuideStepRow& step = BattleMgr::Instance().GuideRowNow();
  // Steps without a start pose, or whose condition does not hold, keep the pose the rig already
  // has.
  if (step.startPose == GuideTarget::None || !GuideConditionHolds(step.startWhen)) return;
  engine::Transform* t = WorldViewMgr::Instance().GuideCameraTarget(step.startPose);
  if (t == nullptr) return;
  const engine::Vec3 at =
      rig.PoseOver(t->position(), step.startWithUi ? cam_.OffsetWithUI() : cam_.showRoomOffsetWithoutUI);
  r->set_position(at);
  // The follow would glide the rig back to the default pose once panning is allowed.
  rig.SetTarget(at);
}

// ---- flights raised by messages -----------------------------------------------------------------

void CameraModePoses::FlyToBoughtRoom(int room) {
  CameraRig& rig = cam_.cameraRig();
  rig.canCtrl = false;
  boughtRoom_ = room;
  rig.FlyTo(WorldViewMgr::Instance().GetRoomPos(room), cam_.showRoomOffsetWithoutUI, 0.25f, [this] {
    // The room is unlocked on arrival, 0.25 s after the purchase message, so the player sees it
    // happen; control returns after that.
    Send::SendMsg(SendType::UnlockRoom, {boughtRoom_});
    cam_.cameraRig().canCtrl = true;
  });
}

void CameraModePoses::FlyToSell() {
  engine::Transform* t = WorldViewMgr::Instance().GetSellRoom();
  // Checked before the lock is taken: with no sell room no flight would start, and input would
  // stay locked for nothing.
  if (t == nullptr) return;
  CameraRig& rig = cam_.cameraRig();
  // Stays locked after the arrival too; EnterShow gives control back once the player returns from
  // the sell mode.
  rig.canCtrl = false;
  rig.FlyTo(t->position(), cam_.OffsetWithUI(), 0.5f, nullptr);
}

void CameraModePoses::FlyToCar() {
  engine::Transform* t = WorldViewMgr::Instance().GetCarPoint();
  if (t == nullptr) return;
  CameraRig& rig = cam_.cameraRig();
  rig.canCtrl = false;
  rig.FlyTo(t->position(), cam_.showRoomOffsetWithoutUI, 0.5f, [this] {
    // The switch to the map waits for the arrival, and control is given back only after it, so no
    // pan can start during the flight.
    WorldViewMgr::Instance().GOToMap();
    cam_.cameraRig().canCtrl = true;
  });
}

}  // namespace curio
