// The few places where a model rule must reach the camera directly. The scene installs these
// at start-up; until it does they do nothing.
#pragma once

namespace curio {

struct ModelHooks {
  // Camera's tutorial lock, set on every guide-step write (the step's panLocked).
  void (*set_camera_guide_lock)(bool locked) = nullptr;
  // Camera input switch; BattleMgr.SwitchState turns it off before announcing the mode.
  void (*set_camera_input)(bool enabled) = nullptr;
};

ModelHooks& GetModelHooks();

}  // namespace curio
