// The camera of the world scene, as one facade over its parts: CameraRig (the cameras, screen
// fit, pan and follow, fly-tos, screen positions), CameraModePoses (the pose of each play
// mode and of a resumed tutorial step, flights raised by messages), MuseumHits and
// WareHouseHits (taps on the world by tag) and RepairDrag (the repair piece under the
// finger). The facade registers the messages, runs the frame and reports the car button.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/ray.h"
#include "game/frame/payload.h"
#include "game/frame/singleton.h"
#include "game/model/battle_state.h"
#include "game/scene/camera_mode_poses.h"
#include "game/scene/camera_rig.h"
#include "game/scene/museum_hits.h"
#include "game/scene/repair_drag.h"
#include "game/scene/ware_house_hits.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class CameraMgr : public Singleton<CameraMgr> {
 public:
  // Pan bounds of the rig (museum, map) and of a dragged repair piece; world units.
  static constexpr float SHOW_LOWEST_X = CameraRig::SHOW_LOWEST_X;
  static constexpr float SHOW_HIGHEST_X = CameraRig::SHOW_HIGHEST_X;
  static constexpr float SHOW_LOWEST_Z = CameraRig::SHOW_LOWEST_Z;
  static constexpr float SHOW_HIGHEST_Z = CameraRig::SHOW_HIGHEST_Z;
  static constexpr float MAP_LOWEST_X = CameraRig::MAP_LOWEST_X;
  static constexpr float MAP_HIGHEST_X = CameraRig::MAP_HIGHEST_X;
  static constexpr float MAP_LOWEST_Z = CameraRig::MAP_LOWEST_Z;
  static constexpr float MAP_HIGHEST_Z = CameraRig::MAP_HIGHEST_Z;
  static constexpr float REPAIR_LOWEST_X = RepairDrag::REPAIR_LOWEST_X;
  static constexpr float REPAIR_HIGHEST_X = RepairDrag::REPAIR_HIGHEST_X;
  static constexpr float REPAIR_LOWEST_Z = RepairDrag::REPAIR_LOWEST_Z;
  static constexpr float REPAIR_HIGHEST_Z = RepairDrag::REPAIR_HIGHEST_Z;
  static constexpr const char* RIG_TEMPLATE = CameraRig::RIG_TEMPLATE;

  // Finds (or builds) the rig and its five cameras, fits the view to the screen, takes the
  // default pose, installs the model's camera hooks and registers the handlers.
  void Init();
  // Start pose by the resumed tutorial step (after the world scene is built).
  void SetCameraPos() { poses_.SetCameraPos(); }
  void Clear();
  // The per-frame entry: the tap on the world, pan and follow (or the repair drag), the car
  // button report.
  void Tick(float dt);

  void SetCtrl(bool enable) { rig_.canCtrl = enable; }
  bool canCtrl() const { return rig_.canCtrl; }
  // The target seen by the main camera, in UI units from the screen centre (y up).
  engine::Vec3 GetScreenPos(const engine::Transform* target) const;
  // A world point seen by the warehouse camera, in the same units.
  engine::Vec3 GetWareHouseScreenPos(const engine::Vec3& world) const;
  void ShackCamera() { rig_.Shake(); }

  engine::Camera* m_camera() const { return rig_.main(); }
  engine::Camera* m_wareHouseCamera() const { return rig_.wareHouse(); }
  engine::Camera* m_fxCamera() const { return rig_.fx(); }
  engine::Camera* m_mainGuideCamera() const { return rig_.mainGuide(); }
  engine::Camera* m_repairCamera() const { return rig_.repair(); }
  // The rig: the main camera's object.
  engine::Transform* rig() const { return rig_.transform(); }
  float screenScale() const { return rig_.screenScale(); }
  bool initialised() const { return rig_.initialised(); }

  // The parts.
  CameraRig& cameraRig() { return rig_; }
  const CameraRig& cameraRig() const { return rig_; }
  RepairDrag& repairDrag() { return repairDrag_; }

  // Read access for views and tests.
  const engine::Vec3& targetPos() const { return rig_.targetPos(); }
  const engine::Vec3& defaultPos() const { return rig_.defaultPos(); }
  const engine::Vec3& defaultEuler() const { return rig_.defaultEuler(); }
  float defaultSize() const { return rig_.defaultSize(); }
  float defaultY() const { return rig_.defaultY(); }
  ItemInfo* offsetInfo() const { return museumHits_.offsetInfo(); }
  engine::GameObject* repairTarget() const { return repairDrag_.target(); }
  bool isCarIn() const { return isCarIn_; }

  // Rig offsets over a room: clear of the HUD's bottom panel, or not.
  engine::Vec3 showRoomOffsetWithUI{0.1f, 0.f, -13.1f};
  engine::Vec3 showRoomOffsetWithoutUI{0.1f, 0.f, -11.1f};
  // The offset with UI for the screen now: an upright screen takes showRoomOffsetWithUI (the
  // target above the bottom panel); a wide one only part of its lift, since its dialog and
  // windows sit beside or below a target in the middle and a full lift puts it at the top edge.
  engine::Vec3 OffsetWithUI() const;
  bool guideLock = true;  // the tutorial's pan lock (BattleMgr sets it on every step change)
  bool canShowBtnCar = true;
  bool canSearchHit = true;

  // Message handlers (registered in this order).
  void ChangeMode();                   // ChangeCameraMode
  void FinishSetPiece();               // FinishSetPiece
  void SetCameraToRoom(Payload objs);  // UnlockRefreshArea [int room position]
  void SetCameraToSell();              // SetCameraToSell
  void SetCameraToCar();               // SetCameraToCar
  // RefreshGuide: at the ticket line's step the rig glides to the line, so that it shows clear
  // of the tutorial dialog on every screen shape (the pan is still locked there).
  void RefreshGuide();
  void SetRepairPiece(Payload objs);  // SetRepairPiece [GameObject* piece]

  // Hit tests by the tag of the hit object (public for tests and QA tools).
  void CheckShowHit(engine::GameObject* hit) { museumHits_.Check(hit); }
  void CheckWareHouseHit(engine::GameObject* hit) { wareHouseHits_.Check(hit); }
  bool IsPickingUp(const engine::GameObject& o) const { return wareHouseHits_.IsPickingUp(o); }

 private:
  void UpdateHit();
  void UpdateBtnGO();

  CameraRig rig_;
  CameraModePoses poses_{*this};
  MuseumHits museumHits_{*this};
  WareHouseHits wareHouseHits_{*this};
  RepairDrag repairDrag_;
  bool isCarIn_ = true;
  bool registered_ = false;
  bool reframeNext_ = false;  // a resize last frame: frame the mode again
  // The world press under way: what it pressed on (Museum: the main camera, the map too;
  // nothing when a window or button took it),
  // its pixel and its ray then (the camera may glide before the release). A tap is decided
  // at the release, so a pan that starts on a room only pans.
  enum class PressOn { Nothing, Museum, WareHouse };
  PressOn pressOn_ = PressOn::Nothing;
  engine::Vec2 pressAt_{0.f, 0.f};
  engine::Ray pressRay_{};
  BattleState pressState_ = BattleState::Show;
};

}  // namespace curio
