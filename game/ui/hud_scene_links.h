// The few camera and world-scene calls the HUD and the search window make, in one place.
#pragma once

namespace curio {

// Camera pan permission (CameraMgr::SetCtrl).
void HudSetCameraCtrl(bool enable);
bool HudCameraCtrl();
// Warehouse hits accepted (CameraMgr::canSearchHit).
void HudSetSearchHit(bool enable);
bool HudSearchHit();
// The car button may be reported again (CameraMgr::canShowBtnCar).
void HudSetShowBtnCar(bool enable);
bool HudShowBtnCar();
// The world pointer starts its tour of the target's pieces (WorldViewMgr).
void HudStartPieceGuide();

}  // namespace curio
