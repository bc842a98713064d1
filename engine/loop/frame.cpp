// The fixed frame order.
#include "engine/loop/frame.h"

#include "engine/ads/ad_service.h"
#include "engine/prefs/prefs_store.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_screen.h"

namespace engine {

void run_frame(Scene* scene, float dt, float unscaled_dt, FrameHook before_behaviours) {
  // Takes unscaled time, so the UI still gets real time when dt is 0.
  if (scene) UiEventSystem::instance().step(*scene, UiScreen::current(), unscaled_dt);
  if (before_behaviours) before_behaviours(dt);
  if (scene) scene->tick(dt);
  TweenManager::global().step(dt, unscaled_dt);
  RoutineRunner::global().resume(dt, unscaled_dt);
  AdService::current().tick(unscaled_dt);
  // Comes after the hook, behaviours, tweens, routines and adverts, so values they stored this
  // frame are there to commit.
  PrefsStore::current().commit();
  // Last, so objects destroyed during the frame outlive the steps above.
  if (scene) scene->flush_destroyed();
}

}  // namespace engine
