// A fresh game state per test: an empty memory store, no single instances, empty record
// caches, no economy hooks, a frozen UTC clock and no recent analytics events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/analytics.h"
#include "engine/core/clock.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "game/data/ref_data_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/singleton.h"

namespace curio::testing {

class GameStateTest : public ::testing::Test {
 protected:
  // 2026-01-01 00:00:00 UTC.
  static constexpr std::int64_t kStartMs = 1767225600000;

  void SetUp() override {
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    DropAllSingletonsForTests();
    RefDataMgr::ClearAllCachesForTests();
    GetEconomyHooks() = {};
    engine::UtcClock::set_fixed_ms(kStartMs);
    engine::Analytics::current().clear_recent();
  }
  void TearDown() override {
    DropAllSingletonsForTests();
    RefDataMgr::ClearAllCachesForTests();
    GetEconomyHooks() = {};
    engine::UtcClock::use_system();
  }

  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  static std::vector<std::string> Events() {
    const auto& r = engine::Analytics::current().recent();
    return {r.begin(), r.end()};
  }
};

}  // namespace curio::testing
