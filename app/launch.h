// The start-up component: process settings, the reference tables, every manager's Init in one
// fixed order, the per-frame ticks of the camera, the world manager and the boost manager,
// and the save on quit.
#pragma once

#include <functional>
#include <vector>

#include "game/frame/singleton_mono_behavior.h"

namespace curio {

class PhaseTimer;

// Start-up steps that the views add (camera, world scene, windows): Launch runs them in its
// own order, and they stay no-ops until installed.
struct LaunchViewSteps {
  std::function<void()> camera_init;       // CameraMgr.Init, after the rules
  std::function<void()> world_view_init;   // WorldViewMgr.Init, once the camera exists
  std::function<void()> open_main_window;  // the HUD, last
  std::function<void()> desc_init;         // DescMgr.Init, with the template features
  std::function<void(float)> camera_tick;  // first thing of every frame: CameraMgr.Tick
  std::function<void()> camera_clear;      // Launch.ClearMsg
};

class Launch : public SingletonMonoBehavior<Launch> {
 public:
  static constexpr const char* kTypeName = "Launch";
  const char* type_name() const override { return kTypeName; }

  static void SetViewSteps(LaunchViewSteps steps);

  // The platform reports that the application quits (or its page hides).
  void OnApplicationQuit();
  // The page that hid comes back: the time away is measured and paid as at a start.
  void OnApplicationResume();
  // Exists for the camera's shutdown; nothing calls it in the museum flow.
  void ClearMsg();

  bool initialised() const { return initialised_; }

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override;

 private:
  void InitClient();
  void InitLogic(PhaseTimer& timer);
  void SaveData();
  bool initialised_ = false;
};

}  // namespace curio
