// The HUD the window benches share: a new process's state on a memory store, the shipped
// content, the window and HUD components, the game's rules and pools, the text table, the UI
// root and the main window open, with frames in the game's order. No world is built.
#pragma once

#include <memory>

#include "engine/core/input.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/res/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/frame/object_pool.h"
#include "game/model/model_startup.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/hud_components.h"
#include "game/ui/main_window.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_components.h"
#include "game/ui/window_mgr.h"
#include "tests/common/game_frame.h"
#include "tests/common/process_reset.h"

namespace curio::bench {

struct BenchHud {
  engine::Scene scene;

  BenchHud() {
    testing::ResetProcessForTests();
    scene.make_current();
    engine::Input::set_screen(450, 800, 1.f);
    engine::Resources::set_root(CURIO_SOURCE_DIR "/content");
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    engine::register_scene_components();
    RegisterWindowComponents();
    RegisterHudComponents();
    LoadModelTables();
    InitModelLogic();
    ObjectPool::Instance().Init();
    DescMgr::Instance().Init();
    UIRootTwoD::Create();
    WindowMgr::Instance().OpenWindow<MainWindow>();
  }
  void Frame() { testing::RunGameFrame(&scene, 1.f / 60.f); }
};

}  // namespace curio::bench
