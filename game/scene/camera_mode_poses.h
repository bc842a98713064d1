// Where the camera goes and what comes with it: the pose of each play mode on
// ChangeCameraMode (cameras, lights, the mode's window, the tutorial's glides and the step
// changes of entering Repair and Sell), the start pose of a resumed tutorial step, and the
// flights raised by messages (a bought room, the sell room, the car).
#pragma once

#include "engine/core/math.h"

namespace curio {

class CameraMgr;

class CameraModePoses {
 public:
  explicit CameraModePoses(CameraMgr& cam) : cam_(cam) {}

  // Takes the pose of BattleMgr's current mode (no rig: nothing).
  void ChangeMode();
  // The map and the sell counter framed for the screen shape (on entry and on a resize);
  // nothing in the other modes.
  void Reframe();
  // Start pose by the resumed tutorial step (the table's startPose).
  void SetCameraPos();

  // A bought room (UnlockRefreshArea [room position]): fly there, then UnlockRoom [room].
  void FlyToBoughtRoom(int room);
  void FlyToSell();
  // Fly to the car, then start its trip to the map.
  void FlyToCar();

 private:
  void EnterShow();
  void EnterSearch();
  void EnterRepair();
  void EnterSell();

  CameraMgr& cam_;
  int boughtRoom_ = 0;   // the room of the running purchase flight
  bool flying_ = false;  // a fly-to started with the pose owns the follow target
};

}  // namespace curio
