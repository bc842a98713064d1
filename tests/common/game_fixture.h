// A whole game's rules in a known state: no single instances, an installed preferences
// store, a fixed clock and seed, the shipped tables, and the model's part of the start-up
// order. Restart() plays a quit and a fresh process start on the same store.
//
// Header-only for everything that touches the game layers: the shared test library links
// before them, so its one .cpp may use nothing above engine/core.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/analytics.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/res/resources.h"
#include "engine/routine/routine_runner.h"
#include "game/data/ref_data_mgr.h"
#include "game/data/text_mgr.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/offline_mgr.h"
#include "game/frame/send.h"
#include "game/frame/singleton.h"
#include "game/model/model_hooks.h"
#include "game/model/model_startup.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_frame.h"
#include "tests/common/process_reset.h"

namespace curio::testing {

// $CURIO_CONTENT_DIR when set, else sourceDir + "/content" (sourceDir may be empty: then
// "content", relative to the working directory).
std::string ResolveContentDir(const char* sourceDir);

inline std::string GameContentDir() {
#ifdef CURIO_SOURCE_DIR
  return ResolveContentDir(CURIO_SOURCE_DIR);
#else
  return ResolveContentDir("");
#endif
}

struct GameFixtureOptions {
  std::int64_t clockMs = 1767225600000;  // 2026-01-01 00:00:00 UTC
  std::uint64_t seed = 12345;
  bool startModel = true;  // load the tables and run the model's start-up steps
};

// Installs store (keeps the current one when null, as a restarted process finds its saved
// state), fixes the clock and the seed and points the resources at the content folder.
inline void InstallGameProcess(const GameFixtureOptions& options, std::unique_ptr<engine::PrefsStore> store) {
  if (store) engine::PrefsStore::set_current(std::move(store));
  engine::UtcClock::set_fixed_ms(options.clockMs);
  engine::Random::seed(options.seed);
  engine::Resources::set_root(GameContentDir());
  TextMgr::Instance().UseLanguage("en");
  engine::Analytics::current().clear_recent();
}

// A new process: ResetProcessForTests, then InstallGameProcess.
inline void ResetGameProcess(const GameFixtureOptions& options, std::unique_ptr<engine::PrefsStore> store) {
  ResetProcessForTests();
  InstallGameProcess(options, std::move(store));
}

// The tables and the model's start-up steps (grade ... offline earnings).
inline void StartGameModel() {
  LoadModelTables();
  InitModelLogic();
}

// One frame of the game without a scene: the rules' ticks, tweens, routines, adverts and the
// store's end-of-frame commit (RunGameFrame).
inline void StepGameFrame(float dt) { RunGameFrame(nullptr, dt); }

// The quit hook's model part: stamp the quit time, SaveGame, make it durable.
inline void QuitGameModel() {
  OfflineMgr::Instance().OnPause(true);
  Send::SendMsg(SendType::SaveGame);
  engine::PrefsStore::current().flush();
}

class GameFixture : public ::testing::Test {
 protected:
  GameFixtureOptions options;

  void SetUp() override {
    ResetGameProcess(options, std::make_unique<engine::MemoryPrefsStore>());
    if (options.startModel) StartGameModel();
  }
  void TearDown() override { ResetProcessForTests(); }

  // Frames of dt seconds until seconds have passed.
  static void Run(float seconds, float dt = 1.f / 60.f) {
    for (float t = 0.f; t + dt * 0.5f < seconds; t += dt) StepGameFrame(dt);
  }
  // Quit, then start a new "process" on the same store after awaySeconds on the clock.
  // beforeStart runs in the new process before the model starts (to listen to start-up).
  void Restart(std::int64_t awaySeconds = 0, const std::function<void()>& beforeStart = {}) {
    QuitGameModel();
    Relaunch(awaySeconds, beforeStart);
  }
  // A new "process" on the same store without a quit before it (the old one was killed).
  void Relaunch(std::int64_t awaySeconds = 0, const std::function<void()>& beforeStart = {}) {
    engine::UtcClock::advance_ms(awaySeconds * 1000);
    GameFixtureOptions next = options;
    next.clockMs = engine::UtcClock::now_ms();
    ResetGameProcess(next, nullptr);
    if (beforeStart) beforeStart();
    StartGameModel();
  }

  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  static std::vector<std::string> Events() {
    const auto& r = engine::Analytics::current().recent();
    return {r.begin(), r.end()};
  }
};

}  // namespace curio::testing
