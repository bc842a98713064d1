// The camera rig of the world scene: the pose of every play mode, panning with a smoothed
// follow, fly-tos, the pointer hit tests of the museum and the warehouse, the repair-piece
// drag and the car-button report.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "game/frame/payload.h"
#include "game/frame/singleton.h"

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
  static constexpr float SHOW_LOWEST_X = -4.64f;
  static constexpr float SHOW_HIGHEST_X = 7.87f;
  static constexpr float SHOW_LOWEST_Z = -10.91f;
  static constexpr float SHOW_HIGHEST_Z = -4.87f;
  static constexpr float MAP_LOWEST_X = 108.18f;
  static constexpr float MAP_HIGHEST_X = 119.91f;
  static constexpr float MAP_LOWEST_Z = 141.83f;
  static constexpr float MAP_HIGHEST_Z = 147.04f;
  static constexpr float REPAIR_LOWEST_X = -8.417f;
  static constexpr float REPAIR_HIGHEST_X = -8.067f;
  static constexpr float REPAIR_LOWEST_Z = 10.045f;
  static constexpr float REPAIR_HIGHEST_Z = 10.677f;
  // The rig's template, instantiated by Init when the scene has no main camera yet.
  static constexpr const char* RIG_TEMPLATE = "World/CameraRig";

  // Finds (or builds) the rig and its five cameras, fits the view to the screen, takes the
  // default pose, installs the model's camera hooks and registers the handlers.
  void Init();
  // Start pose by the resumed tutorial step (after the world scene is built).
  void SetCameraPos();
  void Clear();
  // The per-frame entry: UpdateHit, UpdateCamera, UpdateBtnGO.
  void Tick(float dt);

  void SetCtrl(bool enable) { canCtrl_ = enable; }
  bool canCtrl() const { return canCtrl_; }
  // The target seen by the main camera, in UI units from the screen centre (y up).
  engine::Vec3 GetScreenPos(const engine::Transform* target) const;
  // A world point seen by the warehouse camera, in the same units.
  engine::Vec3 GetWareHouseScreenPos(const engine::Vec3& world) const;
  void ShackCamera();

  engine::Camera* m_camera() const { return m_camera_.get(); }
  engine::Camera* m_wareHouseCamera() const { return m_wareHouseCamera_.get(); }
  engine::Camera* m_fxCamera() const { return m_fxCamera_.get(); }
  engine::Camera* m_mainGuideCamera() const { return m_mainGuideCamera_.get(); }
  engine::Camera* m_repairCamera() const { return m_repairCamera_.get(); }
  // The rig: the main camera's object.
  engine::Transform* rig() const;
  float screenScale() const { return screenScale_; }
  bool initialised() const { return initialised_; }

  // Read access for views and tests.
  const engine::Vec3& targetPos() const { return targetPos_; }
  const engine::Vec3& defaultPos() const { return defaultPos_; }
  const engine::Vec3& defaultEuler() const { return defaultEuler_; }
  float defaultSize() const { return defaultSize_; }
  float defaultY() const { return defaultY_; }
  ItemInfo* offsetInfo() const { return offsetInfo_; }
  engine::GameObject* repairTarget() const { return repairTarget_.get(); }
  bool isCarIn() const { return isCarIn_; }

  engine::Vec3 showRoomOffsetWithUI{0.1f, 0.f, -13.1f};
  engine::Vec3 showRoomOffsetWithoutUI{0.1f, 0.f, -11.1f};
  bool guideLock = true;
  bool canShowBtnCar = true;
  bool canSearchHit = true;

  // Message handlers (registered in this order).
  void ChangeMode();                   // ChangeCameraMode
  void FinishSetPiece();               // FinishSetPiece
  void SetCameraToRoom(Payload objs);  // UnlockRefreshArea [int room index]
  void SetCameraToSell();              // SetCameraToSell
  void SetCameraToCar();               // SetCameraToCar
  void SetRepairPiece(Payload objs);   // SetRepairPiece [GameObject* piece]

  // Hit tests by the tag of the hit object (public for tests and QA tools).
  void CheckShowHit(engine::GameObject* hit);
  void CheckWareHouseHit(engine::GameObject* hit);

 private:
  void UpdateHit();
  void UpdateCamera(float dt);
  void UpdateBtnGO();
  void UpdateRepairDrag();
  // Rig to a camera point's pose (position, Euler angles, its camera's orthographic size).
  void TakePointPose(const engine::Transform* point);
  // Tweens the rig to point + offset + (0, defaultY, 0); done runs when it arrives.
  void FlyTo(const engine::Vec3& point, const engine::Vec3& offset, float duration, void (*done)(CameraMgr&));
  static engine::Camera* ChildCamera(const engine::Transform& rig, const char* name);
  void SetMainCameras(bool on);
  void SetWareHouseCameras(bool on);
  void SetRepairCamera(bool on);
  void SyncGuideSizes(bool withRepair);
  engine::Vec3 ScreenPosOf(const engine::Camera* camera, const engine::Vec3& world) const;
  // A warehouse pick-up in flight (piece, money or sundry); a fixed set, so taps allocate
  // nothing.
  struct Pickup {
    engine::ObjectRef object;
    engine::Vec3 value{0.f};  // the piece's position or the object's scale before the pick-up
    bool busy = false;
  };
  int FreePickup(const engine::GameObject& o);
  void FinishPiece(int slot);
  void FinishScaled(int slot, bool money);
  static float ScreenW();
  static float ScreenH();

  engine::Ref<engine::Camera> m_camera_;
  engine::Ref<engine::Camera> m_wareHouseCamera_;
  engine::Ref<engine::Camera> m_fxCamera_;
  engine::Ref<engine::Camera> m_mainGuideCamera_;
  engine::Ref<engine::Camera> m_repairCamera_;

  engine::Vec3 targetPos_{0.f};
  float fieldView_ = 35.f;
  engine::Vec3 defaultPos_{0.f};
  engine::Vec3 defaultEuler_{0.f};
  float defaultSize_ = 3.f;
  engine::Vec3 lastPos_{0.f};
  engine::Vec2 downPos_{0.f};
  engine::Vec2 inputPos_{0.f};
  engine::Vec3 velocity_{0.f};
  float smoothTime_ = 0.2f;
  float defaultY_ = 0.f;
  bool canCtrl_ = true;
  ItemInfo* offsetInfo_ = nullptr;
  engine::ObjectRef repairTarget_;
  float screenScale_ = 1.f;
  bool isCarIn_ = true;
  bool initialised_ = false;
  bool registered_ = false;
  int pendingAreaId_ = 0;  // the room of the running room fly-to
  static constexpr int kPickups = 16;
  Pickup pickups_[kPickups];
};

}  // namespace curio
