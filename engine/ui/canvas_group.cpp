// Group alpha and the interactable / blocks-raycasts switches of a subtree.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

namespace engine {

// Walks from an object up through its parents and folds the enabled groups it meets into one
// state. Alphas multiply, so two groups at 0.5 give 0.25, while one false flag settles either
// switch.
CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::load(const Fields& f) {
  float a = alpha_;
  if (f.read("alpha", a)) set_alpha(a);
  f.read("interactable", interactable_);
  if (!f.read("blocks_raycasts", blocks_raycasts_)) f.read("blocksRaycasts", blocks_raycasts_);
}

void CanvasGroup::set_alpha(float a) {
  // NaN and infinities are dropped and the old alpha stays; clamp alone would let NaN through.
  if (std::isfinite(a)) alpha_ = std::clamp(a, 0.f, 1.f);
}

void CanvasGroup::on_destroy() { TweenManager::global().kill_target(this); }

GroupState group_state(const GameObject& object) {
  GroupState s;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->game_object();
    if (const CanvasGroup* g = o.get_component<CanvasGroup>(); g && g->enabled()) {
      s.alpha *= g->alpha();
      s.interactable = s.interactable && g->interactable();
      s.blocks_raycasts = s.blocks_raycasts && g->blocks_raycasts();
    }
    // Checked after the group, so a group on the root canvas itself still counts. A nested or
    // disabled canvas does not end the walk.
    if (const Canvas* c = o.get_component<Canvas>(); c && c->enabled() && c->is_root()) break;
  }
  return s;
}

}  // namespace engine
