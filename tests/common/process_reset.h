// The one reset of the process-wide instances, for every fixture and bench of the game: each
// test (and each bench set-up) starts from what a new process would have, and leaves nothing
// behind for the next. Header-only: it touches the game layers (see game_fixture.h).
#pragma once

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/res/resources.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_event_system.h"
#include "game/data/ref_data_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/singleton.h"
#include "game/model/model_hooks.h"

namespace curio::testing {

// Tweens killed and routines stopped first (they may point into singletons), then every single
// instance, record cache and hook dropped; no component types, parsed templates or atlases;
// no pointer or UI press; the system clock and a new frame clock. The preferences store, the
// content root and the adverts stay: fixtures install their own.
inline void ResetProcessForTests() {
  engine::TweenManager::global().kill_all();
  engine::RoutineRunner::global().stop_all();
  DropAllSingletonsForTests();
  RefDataMgr::ClearAllCachesForTests();
  GetEconomyHooks() = {};
  GetModelHooks() = {};
  engine::UiEventSystem::instance().reset();
  engine::ComponentRegistry::reset();
  engine::Resources::clear_cache();
  engine::Sprites::clear();
  engine::Input::reset();
  engine::UtcClock::use_system();
  engine::Time::reset();
}

}  // namespace curio::testing
