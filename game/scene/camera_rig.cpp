/*
 * Holds the main camera and its child cameras as one rig that is posed, sized and moved together.
 * Init has to succeed first, because it finds the cameras and records the default pose and size
 * that the other methods build on. A pose moves the rig at once, while panning moves only
 * targetPos_, which UpdatePan glides towards on each call. A pose taken directly therefore needs
 * Settle or SetTarget after it, or the follow pulls the rig back to the old target. Fit derives
 * the sizes from the screen shape, and RefitIfResized repeats it and then restores what a mode had
 * set on top.
 */
#include "game/scene/camera_rig.h"

#include <algorithm>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/smooth_damp.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_screen.h"
#include "game/data/setting_info.h"
#include "game/frame/local_asset_mgr.h"
#include "game/scene/ware_house_framing.h"

namespace curio {

// A missing child is logged and comes back as nullptr. Init carries on without it, which is why
// each use of a child camera tests it first.
engine::Camera* CameraRig::ChildCamera(const engine::Transform& rig, const char* name) {
  engine::Transform* t = rig.find(name);
  engine::Camera* c = t ? t->game_object().get_component<engine::Camera>() : nullptr;
  if (c == nullptr)
    engine::Log::error(std::string("CameraMgr: no camera \"") + name + "\" under the main camera");
  return c;
}

// Held at 1 or more, so the screen ratio in Fit and the divisions in UpdatePan stay finite when
// the window reports no size.
float CameraRig::ScreenW() { return static_cast<float>(std::max(1, engine::Input::screen_width())); }
float CameraRig::ScreenH() { return static_cast<float>(std::max(1, engine::Input::screen_height())); }

bool CameraRig::Init() {
  engine::Camera* main = engine::Camera::main();
  if (main == nullptr) {
    // The rig is a scene of its own: it exists before the world is built, and its poses are
    // world values that must not turn with the world.
    if (auto tpl = LocalAssetMgr::Instance().Load_Template(RIG_TEMPLATE)) engine::instantiate(*tpl);
    main = engine::Camera::main();
  }
  if (main == nullptr) {
    engine::Log::error("CameraMgr: no main camera; the world is not drawn and takes no taps");
    return false;
  }
  main_ = main;
  const engine::Transform& rigT = main->transform();
  wareHouse_ = ChildCamera(rigT, "Camera");
  fx_ = ChildCamera(rigT, "FXCamera");
  mainGuide_ = ChildCamera(rigT, "MainGuideCamera");
  repair_ = ChildCamera(rigT, "RepairCamera");

  // Fit uses this angle for the middle band of screen shapes, so it has to be read before Fit
  // runs.
  fieldView_ = main->field_of_view;
  Fit();
  // Read after Fit, so the default is the fitted size. RefitIfResized compares against it to tell
  // whether a mode has set a size of its own.
  defaultSize_ = main->orthographic_size;

  defaultPos_ = rigT.position();
  // PoseOver adds this height to the points it is given, so where the rig stands now decides how
  // high later flights end.
  defaultY_ = defaultPos_.y;
  defaultEuler_ = rigT.euler_angles();
  targetPos_ = defaultPos_;
  SetMainCameras(true);
  SetWareHouseCameras(false);
  SetRepairCamera(false);
  initialised_ = true;
  return true;
}

void CameraRig::Fit() {
  engine::Camera* main = main_.get();
  if (main == nullptr) return;
  // The raw size is kept, not the one raised to 1, because RefitIfResized compares it with the raw
  // size again.
  fittedW_ = engine::Input::screen_width();
  fittedH_ = engine::Input::screen_height();
  // Turns pixels into UI units for ScreenPosOf: at a UI scale of 2, one pixel is half a unit.
  screenScale_ = 1.f / engine::UiScreen::current().scale();
  // Narrow screens see more of the world; a wide one less.
  const float r = ScreenW() / ScreenH();
  // A 1080 by 2400 screen has r = 0.45 and keeps size 3.6 and angle 70. 1080 by 1920 gives 0.5625,
  // so size 3 and the main camera's own angle. 1536 by 2048 gives 0.75, so size 2.5 with the angle
  // still 70. A ratio of exactly 0.5 counts as narrow.
  float size = 3.6f;
  float fov = 70.f;
  if (static_cast<double>(r) > 0.7) {
    size = 2.5f;
  } else if (r > 0.5f) {
    size = 3.f;
    fov = fieldView_;
  }
  main->orthographic_size = size;
  if (auto* g = mainGuide_.get()) g->orthographic_size = size;
  if (auto* c = wareHouse_.get()) c->field_of_view = fov;
  if (auto* c = fx_.get()) c->field_of_view = fov;
}

bool CameraRig::RefitIfResized() {
  if (!initialised_) return false;
  if (engine::Input::screen_width() == fittedW_ && engine::Input::screen_height() == fittedH_) return false;
  engine::Camera* main = main_.get();
  if (main == nullptr) return false;
  // A mode's camera point may have set its own size; only the default pose follows the fit.
  const bool atDefault = main->orthographic_size == defaultSize_;
  // Saved because Fit overwrites the main camera's size whatever mode is running.
  const float pointSize = main->orthographic_size;
  Fit();
  defaultSize_ = main->orthographic_size;
  // Fit has just put the plain angle for the screen shape on the warehouse cameras, so the framing
  // must be worked out again after it.
  if (engine::Camera* wh = wareHouse_.get(); wh && wh->enabled() && framedPose_.get())
    FrameWareHouse(framedPose_.get());
  if (!atDefault) {
    main->orthographic_size = pointSize;
    if (auto* g = mainGuide_.get()) g->orthographic_size = pointSize;
  }
  // The shift and zoom depend on the screen, so the pose is taken afresh from the camera point;
  // the new shift then does not add to the old one. The three arguments are copies, so they
  // survive the clearing of the members inside the call.
  if (engine::Transform* p = shiftedPose_.get(); p && shift_) {
    TakePointPose(p, shift_, zoom_);
    const engine::Camera* repair = repair_.get();
    SyncGuideSizes(repair != nullptr && repair->enabled());
  }
  return true;
}

engine::Transform* CameraRig::transform() const {
  engine::Camera* c = main_.get();
  return c ? &c->transform() : nullptr;
}

// ---- poses --------------------------------------------------------------------------------------

void CameraRig::TakeDefaultPose() {
  // Forgetting the shifted point keeps the next resize from moving the rig back to it.
  shiftedPose_ = {};
  shift_ = nullptr;
  zoom_ = nullptr;
  engine::Camera* main = main_.get();
  if (main == nullptr) return;
  main->transform().set_position(defaultPos_);
  main->transform().set_euler_angles(defaultEuler_);
  main->orthographic_size = defaultSize_;
}

void CameraRig::TakePointPose(const engine::Transform* point, SceneShift shift, SceneZoom zoom) {
  // The plain pose comes first: it clears the remembered point, so the members below may only be
  // set after it.
  TakePointPose(point);
  engine::Camera* main = main_.get();
  if (main == nullptr || point == nullptr || shift == nullptr) return;
  // The reference type takes a non-const transform; the point is still only read.
  shiftedPose_ = engine::Ref<engine::Transform>(const_cast<engine::Transform*>(point));
  shift_ = shift;
  zoom_ = zoom;
  const engine::UiScreen screen = engine::UiScreen::current();
  // The size is half the visible height, so dividing it enlarges the scene: size 3 with a zoom of
  // 1.5 becomes 2. This has to precede worldPerUnit, which is computed from the zoomed size. The
  // floor of 0.01 prevents a division by zero.
  if (zoom != nullptr) main->orthographic_size /= std::max(zoom(screen), 0.01f);
  // An orthographic view: the screen's height in units spans twice the size in world units.
  const float worldPerUnit = 2.f * main->orthographic_size / std::max(screen.height_units(), 1.f);
  engine::Transform& r = main->transform();
  // With size 3 and a screen 1200 units high, one unit is 6 / 1200 = 0.005 world units, so a shift
  // of 200 units is 1 world unit.
  const engine::Vec2 by = shift(screen) * worldPerUnit;
  // The rig moves against the shift, since a camera going left makes the scene appear further
  // right. Its own right and up axes are used, so this also holds for a tilted view.
  r.set_position(r.position() - r.right() * by.x - r.up() * by.y);
}

void CameraRig::TakePointPose(const engine::Transform* point) {
  shiftedPose_ = {};
  shift_ = nullptr;
  zoom_ = nullptr;
  engine::Camera* main = main_.get();
  if (main == nullptr) return;
  // Without a point the rig stays where it was, but the earlier shifted pose is already forgotten.
  if (point == nullptr) {
    engine::Log::error("CameraMgr: the mode has no camera point");
    return;
  }
  engine::Transform& r = main->transform();
  r.set_position(point->position());
  r.set_euler_angles(point->euler_angles());
  // A point without a camera still gives its position and angles; the size stays as the previous
  // pose left it.
  if (auto* pc = point->game_object().get_component<engine::Camera>())
    main->orthographic_size = pc->orthographic_size;
  else
    engine::Log::warning("CameraMgr: camera point " + point->game_object().name() + " carries no camera");
}

void CameraRig::SetMainCameras(bool on) {
  if (auto* c = main_.get()) c->set_enabled(on);
  if (auto* c = mainGuide_.get()) c->set_enabled(on);
}
void CameraRig::SetWareHouseCameras(bool on) {
  if (auto* c = wareHouse_.get()) c->set_enabled(on);
  if (auto* c = fx_.get()) c->set_enabled(on);
}
void CameraRig::FrameWareHouse(engine::Transform* pose) {
  engine::Camera* wh = wareHouse_.get();
  engine::Transform* r = transform();
  if (wh == nullptr || r == nullptr || pose == nullptr || pose->parent() == nullptr) return;
  // Remembered so that RefitIfResized can frame the same pose for a new screen size.
  framedPose_ = engine::Ref<engine::Transform>(pose);
  // Measured from the pose the walk-in ends at; the rig goes back to where it stands.
  const engine::Vec3 at = r->position();
  const engine::Vec3 euler = r->euler_angles();
  // The warehouse camera is a child of the rig, so moving the rig for a moment puts that camera
  // where the measurement needs it. Both values are restored before the method returns.
  r->set_position(pose->position());
  r->set_euler_angles(pose->euler_angles());
  const float fov = FitWareHouseFov(*wh, WareHouseContent(*pose->parent()), ScreenW(), ScreenH(),
                                    engine::UiScreen::current().scale());
  r->set_position(at);
  r->set_euler_angles(euler);
  wh->field_of_view = fov;
  if (auto* c = fx_.get()) c->field_of_view = fov;
}

void CameraRig::SetRepairCamera(bool on) {
  if (auto* c = repair_.get()) c->set_enabled(on);
}
void CameraRig::SyncGuideSizes(bool withRepair) {
  engine::Camera* main = main_.get();
  if (main == nullptr) return;
  if (auto* g = mainGuide_.get()) g->orthographic_size = main->orthographic_size;
  if (withRepair)
    if (auto* c = repair_.get()) c->orthographic_size = main->orthographic_size;
}

// ---- follow, pan, fly-tos -----------------------------------------------------------------------

void CameraRig::Settle(bool flying) {
  // When a flight has started, FlyTo has already set the target to its end; taking the current
  // position here would bring the rig back after landing.
  if (engine::Transform* r = transform(); r != nullptr && !flying) targetPos_ = r->position();
  // Speed left over from an earlier glide would carry the rig away from the pose it has just
  // taken.
  velocity_ = engine::Vec3(0.f);
  downPos_ = engine::Vec2(0.f);
  lastPos_ = engine::Vec3(0.f);
}

engine::Vec3 CameraRig::PoseOver(const engine::Vec3& point, const engine::Vec3& offset) const {
  // A point (2, 0, 3) with offset (0, 0, -1) and a default height of 6 gives (2, 6, 2). The
  // point's own y is added too, so a raised point raises the rig.
  return point + offset + engine::Vec3(0.f, defaultY_, 0.f);
}

void CameraRig::FlyTo(const engine::Vec3& point, const engine::Vec3& offset, float duration,
                      std::function<void()> done) {
  // A resize during or after the flight must not put the rig back at the old camera point.
  shiftedPose_ = {};
  shift_ = nullptr;
  zoom_ = nullptr;
  engine::Transform* r = transform();
  // Without a rig no flight starts and done is not called.
  if (r == nullptr) return;
  // Set at the start, so the follow has no distance left to cover when the flight lands. UpdatePan
  // writes the same position, so panning has to be disallowed while the tween runs.
  targetPos_ = PoseOver(point, offset);
  velocity_ = engine::Vec3(0.f);  // the follow resumes from rest where the flight ends
  // Reduced motion shortens every glide.
  duration *= SettingInfo::Instance().MotionScale();
  engine::Tween t = engine::move(*r, targetPos_, duration).set_ease(engine::Ease::Linear);
  if (done) t.on_complete(std::move(done));
}

void CameraRig::UpdatePan(float dt, BattleState state, bool panAllowed) {
  // Every press is the drag's start, even one made while panning is not allowed.
  if (engine::Input::pointer_down()) downPos_ = engine::Input::pointer_position();
  engine::Camera* cam = main_.get();
  if (cam == nullptr || !cam->enabled() || !panAllowed) return;
  engine::Transform& r = cam->transform();
  // The drag is measured from the target at the moment of the press, not added up frame by frame,
  // so holding the pointer still adds no movement.
  if (engine::Input::pointer_down()) lastPos_ = targetPos_;
  if (engine::Input::pointer_held() && (state == BattleState::Show || state == BattleState::Map)) {
    const engine::Vec2 inputPos = engine::Input::pointer_position();
    // Pixels count down from the top, so a finger moving up gives a negative dz: the rig
    // backs off and the world follows the finger.
    const float dz = (inputPos.y - downPos_.y) / ScreenH() * 5.f;
    // A drag across the whole screen is worth 5 world units. Half the width to the right gives dx
    // = -2.5: the rig goes left and the world follows the finger.
    const float dx = -(inputPos.x - downPos_.x) / ScreenW() * 5.f;
    if (state == BattleState::Map) {
      targetPos_.z = std::clamp(lastPos_.z + dz, MAP_LOWEST_Z, MAP_HIGHEST_Z);
      targetPos_.x = std::clamp(lastPos_.x + dx, MAP_LOWEST_X, MAP_HIGHEST_X);
    } else {
      // The target is clamped, not the rig, so the rig eases into the bound. From z = -10 a dz of
      // -1.25 would reach -11.25 and is held at -10.91.
      targetPos_.z = std::clamp(lastPos_.z + dz, SHOW_LOWEST_Z, SHOW_HIGHEST_Z);
      targetPos_.x = std::clamp(lastPos_.x + dx, SHOW_LOWEST_X, SHOW_HIGHEST_X);
    }
  }
  // Outside the drag test, so the glide runs on after the pointer is released.
  r.set_position(engine::smooth_damp(r.position(), targetPos_, velocity_, smoothTime_, dt));
}

void CameraRig::Shake() {
  // Reduced motion: a brief, faint shake.
  const float motion = SettingInfo::Instance().MotionScale();
  if (engine::Transform* r = transform())
    engine::shake_position(*r, 0.25f * motion, 0.2f * motion, 100, 360.f, true);
}

// ---- screen positions ---------------------------------------------------------------------------

engine::Vec3 CameraRig::ScreenPosOf(const engine::Camera* camera, const engine::Vec3& world) const {
  // Without a camera the result is the screen centre, which a caller cannot tell from a point that
  // really lies there.
  if (camera == nullptr) return engine::Vec3(0.f);
  const int w = std::max(1, engine::Input::screen_width());
  const int h = std::max(1, engine::Input::screen_height());
  const engine::Vec3 s = camera->world_to_screen_point(world, static_cast<float>(w), static_cast<float>(h));
  // UI y runs up from the bottom; pixels run down from the top.
  const float up = static_cast<float>(h) - s.y;
  // The screen centre in whole pixels (an odd size drops the half pixel), as before the split.
  const float cx = static_cast<float>(w / 2);  // NOLINT(bugprone-integer-division)
  const float cy = static_cast<float>(h / 2);  // NOLINT(bugprone-integer-division)
  // On a 1080 by 1920 screen with screenScale_ 0.5, a point at pixel (810, 480) has up = 1440 and
  // lands at (0.5 * 270, 0.5 * 480) = (135, 240).
  return engine::Vec3(screenScale_ * (s.x - cx), screenScale_ * (up - cy), 0.f);
}

}  // namespace curio
