// The world scene the frame benches share: a new process's state, a memory store past the
// tutorial, a fixed clock and seed, the shipped content with every component type the world
// and the HUD use, a 450 x 800 screen, the game's rules, pools, camera rig and world view,
// and frames in the game's order. Include after bench/alloc_count.h, in the bench's one file.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/res/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/frame/object_pool.h"
#include "game/model/battle_mgr.h"
#include "game/model/model_startup.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/map_components.h"
#include "game/scene/show_room_view.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/hud_components.h"
#include "game/ui/window_components.h"
#include "tests/common/game_frame.h"
#include "tests/common/process_reset.h"

namespace curio::bench {

// CURIO_CONTENT_DIR, else the tree's content/.
inline std::string ContentDir() {
  if (const char* env = std::getenv("CURIO_CONTENT_DIR"); env && *env) return env;
  return CURIO_SOURCE_DIR "/content";
}

struct BenchWorld {
  std::unique_ptr<engine::Scene> scene;

  BenchWorld() {
    engine::Log::set_stderr(false);
    testing::ResetProcessForTests();
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    engine::PrefsStore::current().set_int(BattleMgr::GUIDE_INDEX, 16);
    engine::UtcClock::set_fixed_ms(1767225600000);
    engine::Random::seed(1);
    engine::Resources::set_root(ContentDir());
    engine::register_scene_components();
    RegisterWindowComponents();
    RegisterWorldComponents();
    RegisterMapWareComponents();
    RegisterHudComponents();
    scene = std::make_unique<engine::Scene>();
    scene->make_current();
    engine::Input::set_screen(450, 800, 1.f);
    LoadModelTables();
    InitModelLogic();
    ObjectPool::Instance().Init();
    CameraMgr::Instance().Init();
    WorldViewMgr::Instance().Init();
  }

  void Frame() { testing::RunGameFrame(scene.get(), 1.f / 60.f, &testing::LaunchTicks); }
};

// The pool loads and instantiates a visitor model at its first spawn: COPIES idle instances of
// every model first, so no measured frame does.
inline void WarmVisitorModels(int copies, engine::Transform* parent) {
  std::vector<engine::GameObject*> made;
  for (int m = 1; m <= ShowRoomView::VISITOR_MODELS; ++m) {
    const std::string name = std::to_string(m);
    for (int i = 0; i < copies; ++i)
      made.push_back(ObjectPool::Instance().Get(ShowRoomView::VISITOR_PATH, name, parent, false));
    for (engine::GameObject* v : made)
      if (v != nullptr) ObjectPool::Instance().Recycle(v, true);
    made.clear();
  }
}

}  // namespace curio::bench
