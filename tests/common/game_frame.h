// One frame of the game as GameApp runs it, for fixtures and benches whose scene has no Launch
// (the start-up component that ticks the managers in the game). Header-only (see
// game_fixture.h).
#pragma once

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/loop/frame.h"
#include "game/model/model_startup.h"
#include "game/scene/camera_mgr.h"

namespace curio::testing {

// Launch's ticks in a scene with the camera rig: the camera, then the rules.
inline void LaunchTicks(float dt) {
  CameraMgr::Instance().Tick(dt);
  TickModel(dt);
}

// Time advanced by unscaled_dt (the scaled step follows engine::Time's scale), engine::run_frame
// with launch_ticks in Launch's place (the rules' TickModel by default; a fixture with a camera
// passes LaunchTicks, nullptr when the rules never started), then the input edges consumed as the
// platform loops do. scene may be null (the rules alone).
inline void RunGameFrame(engine::Scene* scene, float unscaled_dt,
                         engine::FrameHook launch_ticks = &TickModel) {
  engine::Time::advance(unscaled_dt);
  engine::run_frame(scene, engine::Time::delta(), engine::Time::unscaled_delta(), launch_ticks);
  engine::Input::begin_frame();
}

}  // namespace curio::testing
