// Shared set-up of the world scene tests: the game's rules on a memory store, a 450 x 800
// screen, the shipped world and camera rig built by CameraMgr and WorldViewMgr, and frames in
// the game's order (RunGameFrame, with the camera ticked as Launch ticks it).
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_screen.h"
#include "game/frame/object_pool.h"
#include "game/model/battle_mgr.h"
#include "game/model/world_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/map_components.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/window_components.h"
#include "tests/common/game_fixture.h"

namespace curio::testing {

class WorldTest : public ::testing::Test {
 protected:
  static constexpr int kW = 450;
  static constexpr int kH = 800;

  void SetUp() override {
    ResetGameProcess(GameFixtureOptions{}, std::make_unique<engine::MemoryPrefsStore>());
    engine::register_scene_components();
    RegisterWindowComponents();
    RegisterWorldComponents();
    RegisterMapWareComponents();
    scene_ = std::make_unique<engine::Scene>();
    scene_->make_current();
    engine::Input::set_screen(kW, kH, 1.f);
  }

  void TearDown() override {
    ResetProcessForTests();
    scene_.reset();
  }

  // The start-up steps of the views on a store that holds guideIndex (saved before the model
  // starts, so the model's stage fall-back applies).
  // deferHidden: as the program starts, with the warehouse left for later.
  void Start(int guideIndex = 0, bool deferHidden = false) {
    engine::PrefsStore::current().set_int(BattleMgr::GUIDE_INDEX, guideIndex);
    StartGameModel();
    ObjectPool::Instance().Init();
    CameraMgr::Instance().Init();
    WorldViewMgr::Instance().Init(deferHidden);
  }

  void Frame(float dt = 1.f / 60.f) { RunGameFrame(scene_.get(), dt, &LaunchTicks); }
  void Run(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) Frame();
  }

  // A full mode change without the HUD: the switch, then the HUD's half (ChangeCameraMode).
  void SwitchTo(BattleState state) {
    BattleMgr::Instance().SwitchState(state);
    Send::SendMsg(SendType::ChangeCameraMode);
  }

  static engine::Vec2 PixelOf(const engine::Camera* cam, const engine::Vec3& world) {
    const engine::Vec3 s = cam->world_to_screen_point(world, float(kW), float(kH));
    return {s.x, s.y};
  }
  void Tap(engine::Vec2 px) {
    engine::Input::inject_down(px.x, px.y);
    Frame();
    engine::Input::inject_up(px.x, px.y);
    Frame();
  }
  // Puts the rig over a museum point (as a fly-to would) and taps it; the follow is held off
  // so it does not pull the rig back meanwhile.
  void TapInMuseum(engine::GameObject& target) {
    CameraMgr& cam = CameraMgr::Instance();
    cam.SetCtrl(false);
    cam.rig()->set_position(target.transform().position() + cam.showRoomOffsetWithoutUI +
                            engine::Vec3(0.f, cam.defaultY(), 0.f));
    Tap(PixelOf(cam.m_camera(), target.transform().position()));
  }

  static engine::GameObject* Find(const std::string& path) { return engine::Scene::current()->find(path); }
  static WorldView& View() { return *WorldViewMgr::Instance().worldView(); }
  static engine::GameObject& Guide() { return *View().guide(); }

  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace curio::testing
