// The camera rig: the main camera's object and its four child cameras, fitted to the screen
// shape; the default (museum) pose; panning within bounds with a smoothed follow; fly-tos;
// screen positions of world points. It knows nothing of the tutorial or the play modes'
// rules: CameraModePoses and the hit tests decide where it goes.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "game/model/battle_state.h"

namespace engine {
class Camera;
class Transform;
struct UiScreen;
}  // namespace engine

namespace curio {

class CameraRig {
 public:
  // Pan bounds of the rig (museum, map); world units.
  static constexpr float SHOW_LOWEST_X = -4.64f;
  static constexpr float SHOW_HIGHEST_X = 7.87f;
  static constexpr float SHOW_LOWEST_Z = -10.91f;
  static constexpr float SHOW_HIGHEST_Z = -4.87f;
  static constexpr float MAP_LOWEST_X = 108.18f;
  static constexpr float MAP_HIGHEST_X = 119.91f;
  static constexpr float MAP_LOWEST_Z = 141.83f;
  static constexpr float MAP_HIGHEST_Z = 147.04f;
  // The rig's template, instantiated by Init when the scene has no main camera yet.
  static constexpr const char* RIG_TEMPLATE = "World/CameraRig";

  // Finds (or builds) the rig and its cameras, fits the view to the screen and takes the
  // default pose from where the rig stands. False (logged) without a main camera.
  bool Init();

  engine::Camera* main() const { return main_.get(); }
  engine::Camera* wareHouse() const { return wareHouse_.get(); }
  engine::Camera* fx() const { return fx_.get(); }
  engine::Camera* mainGuide() const { return mainGuide_.get(); }
  engine::Camera* repair() const { return repair_.get(); }
  // The main camera's transform; nullptr without a rig.
  engine::Transform* transform() const;

  // Poses.
  // Fits the cameras' sizes and the UI scale to a new screen size (a rotation, a resized
  // window) in whatever mode the game is in; nothing (false) when the size did not change.
  bool RefitIfResized();
  void TakeDefaultPose();
  // Position, Euler angles and orthographic size of a camera point (logged when missing).
  void TakePointPose(const engine::Transform* point);
  // The same with the scene drawn `shift(screen)` UI units off the screen's centre (beside a
  // panel) and, with `zoom`, that many times larger, taken again on every resize until another
  // pose is taken.
  using SceneShift = engine::Vec2 (*)(const engine::UiScreen&);
  using SceneZoom = float (*)(const engine::UiScreen&);
  void TakePointPose(const engine::Transform* point, SceneShift shift, SceneZoom zoom = nullptr);
  // Camera sets of the modes.
  void SetMainCameras(bool on);
  void SetWareHouseCameras(bool on);
  void SetRepairCamera(bool on);
  // Gives the warehouse cameras the field of view that shows the warehouse's content whole
  // from pose (its CameraPoint2, whose parent is the warehouse), clear of the search HUD;
  // again on every resize while the warehouse cameras are on.
  void FrameWareHouse(engine::Transform* pose);
  // The guide camera (and the repair camera) take the main camera's size.
  void SyncGuideSizes(bool withRepair);

  // After a new pose: the follow holds the rig where it stands (unless a fly-to started with
  // the pose owns the target), from rest, with no drag under way.
  void Settle(bool flying);
  // The follow target only (the rig is placed elsewhere).
  void SetTarget(const engine::Vec3& p) { targetPos_ = p; }
  // Tweens the rig to point + offset + (0, defaultY, 0) and makes that the follow target;
  // done runs on arrival.
  void FlyTo(const engine::Vec3& point, const engine::Vec3& offset, float duration,
             std::function<void()> done);
  // A point over a target at the rig's height: target + offset + (0, defaultY, 0).
  engine::Vec3 PoseOver(const engine::Vec3& point, const engine::Vec3& offset) const;
  // One frame of pan and follow. Dragging moves the target only when panAllowed and the mode
  // is Show or Map; the rig always glides towards the target.
  void UpdatePan(float dt, BattleState state, bool panAllowed);
  void Shake();

  // The world point seen by a camera, in UI units from the screen centre (y up).
  engine::Vec3 ScreenPosOf(const engine::Camera* camera, const engine::Vec3& world) const;
  static float ScreenW();
  static float ScreenH();

  bool canCtrl = true;  // pan permission, switched by mode changes and flights

  const engine::Vec3& targetPos() const { return targetPos_; }
  const engine::Vec3& defaultPos() const { return defaultPos_; }
  const engine::Vec3& defaultEuler() const { return defaultEuler_; }
  float defaultSize() const { return defaultSize_; }
  float defaultY() const { return defaultY_; }
  float screenScale() const { return screenScale_; }
  bool initialised() const { return initialised_; }

 private:
  void Fit();
  static engine::Camera* ChildCamera(const engine::Transform& rig, const char* name);

  engine::Ref<engine::Camera> main_;
  engine::Ref<engine::Camera> wareHouse_;
  engine::Ref<engine::Camera> fx_;
  engine::Ref<engine::Camera> mainGuide_;
  engine::Ref<engine::Camera> repair_;
  engine::Ref<engine::Transform> framedPose_;   // the warehouse pose last framed
  engine::Ref<engine::Transform> shiftedPose_;  // the camera point taken beside a panel
  SceneShift shift_ = nullptr;
  SceneZoom zoom_ = nullptr;

  engine::Vec3 targetPos_{0.f};
  float fieldView_ = 35.f;
  engine::Vec3 defaultPos_{0.f};
  engine::Vec3 defaultEuler_{0.f};
  float defaultSize_ = 3.f;
  float defaultY_ = 0.f;
  engine::Vec3 lastPos_{0.f};
  engine::Vec2 downPos_{0.f};
  engine::Vec3 velocity_{0.f};
  float smoothTime_ = 0.2f;
  float screenScale_ = 1.f;
  int fittedW_ = 0, fittedH_ = 0;  // the screen the cameras were last fitted to
  bool initialised_ = false;
};

}  // namespace curio
