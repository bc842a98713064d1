// The camera and world-scene calls of the HUD and the search window.
#include "game/ui/hud_scene_links.h"

#include "game/scene/camera_mgr.h"
#include "game/scene/world_view_mgr.h"

namespace curio {

void HudSetCameraCtrl(bool enable) { CameraMgr::Instance().SetCtrl(enable); }
bool HudCameraCtrl() { return CameraMgr::Instance().canCtrl(); }
// Search hits and the car button are plain CameraMgr fields, written directly; only the pan
// permission goes through a setter.
void HudSetSearchHit(bool enable) { CameraMgr::Instance().canSearchHit = enable; }
bool HudSearchHit() { return CameraMgr::Instance().canSearchHit; }
void HudSetShowBtnCar(bool enable) { CameraMgr::Instance().canShowBtnCar = enable; }
bool HudShowBtnCar() { return CameraMgr::Instance().canShowBtnCar; }

// The first piece point is looked up on each call and passed on unchecked, so SetGuide receives
// whatever the lookup returns.
void HudStartPieceGuide() {
  WorldViewMgr& world = WorldViewMgr::Instance();
  world.SetGuide(world.GetFirstPiecePoint());
}

}  // namespace curio
