#include "game/ui/hud_hand.h"

#include "engine/scene/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/model/battle_mgr.h"
#include "game/model/guide_steps.h"
#include "game/ui/hud_hand_targets.h"

namespace curio {
namespace {

// The hand stays in the HUD's plane: screen canvases draw in hierarchy order (the hand comes
// after Root) and clip depth outside [-1, 1], so pulling it towards the viewer would hide it.
constexpr float kHandZ = 0.f;

}  // namespace

void HudHand::Bind(engine::RectTransform* hand) {
  hand_ = engine::Ref<engine::RectTransform>(hand);
  anim_ = engine::Ref<engine::Animator>(hand ? hand->get_component<engine::Animator>() : nullptr);
}

void HudHand::KillTweens() {
  if (tween_.is_active()) tween_.kill();
  tween_ = {};
  if (engine::RectTransform* g = hand_.get()) engine::TweenManager::global().kill_target(&g->transform());
}

void HudHand::Fire(std::string_view trigger) {
  if (engine::Animator* a = anim_.get()) a->set_trigger(trigger);
}

void HudHand::Hide() {
  KillTweens();
  if (engine::RectTransform* g = hand_.get()) g->game_object().set_active(false);
}

bool HudHand::PlaceAt(engine::Transform* target, bool zBack) {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return false;
  if (target == nullptr) {
    // The window of that step is missing: no hand rather than a hand pointing at nothing.
    g->game_object().set_active(false);
    KillTweens();
    return false;
  }
  g->transform().set_position(target->position());
  if (zBack) {
    engine::Vec3 p = g->transform().local_position();
    p.z = kHandZ;
    g->transform().set_local_position(p);
  }
  return true;
}

void HudHand::PlaceAtDoor() {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return;
  g->set_anchored_position(kDoorPos);
  g->transform().set_local_position({kDoorPos.x, kDoorPos.y, kHandZ});
}

void HudHand::Show(bool show) {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return;
  g->game_object().set_active(show);
  if (!show) {
    KillTweens();
    return;
  }
  // The step's row names the gesture and its targets; the windows installed the targets.
  const GuideStepRow& row = BattleMgr::Instance().GuideRowNow();
  switch (row.hand) {
    case HandGesture::None:
      break;
    case HandGesture::Point:
      PlaceAt(ResolveHandTarget(row.handAt), false);
      break;
    case HandGesture::Tap:
      KillTweens();
      Fire("Click");
      PlaceAt(ResolveHandTarget(row.handAt), true);
      break;
    case HandGesture::Slide:
      Fire("Slide");
      if (row.handAt == HandTarget::WarehouseDoor) {
        PlaceAtDoor();
        Move(false, {0.f, 0.f});
      } else if (PlaceAt(ResolveHandTarget(row.handAt), true)) {
        Move(false, {0.f, 0.f});
      }
      break;
    case HandGesture::SlideTo: {
      Fire("Slide");
      if (!PlaceAt(ResolveHandTarget(row.handAt), true)) break;
      if (engine::Transform* to = ResolveHandTarget(row.handTo))
        Move(true, {to->position().x, to->position().y});
      break;
    }
  }
}

void HudHand::ShowDoorTip() {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr || g->game_object().active_self()) return;
  g->game_object().set_active(true);
  PlaceAtDoor();
  Fire("Slide");
  Move(false, {0.f, 0.f});
}

void HudHand::Move(bool isBeg, engine::Vec2 target) {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return;
  start_ = g->transform().position();
  isBeg_ = isBeg;
  target_ = target;
  if (isBeg) {
    tween_ = engine::move(g->transform(), {target.x, target.y, 0.f}, kMoveTime);
  } else {
    tween_ = engine::tween_anchored_position(*g, {0.f, 0.f}, kMoveTime).set_ease(engine::Ease::Linear);
  }
  tween_.set_link(g->game_object()).on_complete([this] {
    if (engine::RectTransform* h = hand_.get()) h->transform().set_position(start_);
    Move(isBeg_, target_);
  });
}

}  // namespace curio
