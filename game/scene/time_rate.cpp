/*
 * Shrinks an image's fill as time passes and hides its own object at the end. SetDuration starts
 * or restarts the count, update advances it, and EnableRate(false) ends it.
 */
#include "game/scene/time_rate.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "game/scene/scene_find.h"

namespace curio {

void TimeRate::awake() {
  if (engine::GameObject* go = FindObjectLogged(transform(), FILL_PATH)) {
    imgFill_ = go->get_component<engine::Image>();
    if (!imgFill_) engine::Log::error("TimeRate: imgFill has no Image");
  }
}

void TimeRate::SetDuration(float d) {
  duration_ = d;
  EnableRate(true);
}

void TimeRate::EnableRate(bool enable) {
  game_object().set_active(enable);
  canCount_ = enable;
  timer_ = 0.f;
}

void TimeRate::update(float dt) {
  if (!canCount_) return;
  // With a duration of 4, a timer of 1 gives a fill of 3 / 4 = 0.75.
  timer_ += dt;
  // A zero or negative duration is over at once (and would divide by zero).
  const float fill = duration_ > 0.f ? (duration_ - timer_) / duration_ : 0.f;
  // The count runs on even when awake found no image.
  if (engine::Image* img = imgFill_.get()) img->set_fill_amount(fill);
  if (timer_ >= duration_) EnableRate(false);
}

}  // namespace curio
