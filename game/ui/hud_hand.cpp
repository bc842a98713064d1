#include "game/ui/hud_hand.h"

#include <algorithm>

#include "engine/scene/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_tweens.h"
#include "game/model/battle_mgr.h"
#include "game/model/guide_steps.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/tap_gesture.h"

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
  besideTarget_ = HandTarget::None;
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

engine::UiRect HudHand::HandRect(const Beside& at) {
  const engine::Vec2 t = at.tip;
  if (at.turned) return {{t.x - kReachRight, t.y - kReachUp}, {t.x + kReachLeft, t.y + kReachDown}};
  return {{t.x - kReachLeft, t.y - kReachDown}, {t.x + kReachRight, t.y + kReachUp}};
}

HudHand::Beside HudHand::TipBeside(const engine::UiRect& b, const engine::UiRect& screen) {
  const engine::Vec2 c = b.center();
  // Each side of the button, the tip on the middle of that edge; along the edge it may slide
  // (within the edge) to bring the hand onto the screen.
  struct Side {
    Beside at;
    bool alongX;  // slides in x (top and bottom edges), else in y
  };
  const Side sides[] = {
      {{{c.x, b.min.y - kGap - kReachUp}, false}, true},     // below, pointing up
      {{{c.x, b.max.y + kGap + kReachUp}, true}, true},      // above, pointing down
      {{{b.max.x + kGap + kReachLeft, c.y}, false}, false},  // right
      {{{b.min.x - kGap - kReachLeft, c.y}, true}, false},   // left, turned so it reaches away
  };
  auto onScreen = [&](const engine::UiRect& r) {
    return r.min.x >= screen.min.x && r.max.x <= screen.max.x && r.min.y >= screen.min.y &&
           r.max.y <= screen.max.y;
  };
  for (const Side& side : sides) {
    Beside o = side.at;
    const engine::UiRect r = HandRect(o);
    if (side.alongX) {
      if (r.min.x < screen.min.x) o.tip.x += screen.min.x - r.min.x;
      if (r.max.x > screen.max.x) o.tip.x -= r.max.x - screen.max.x;
      if (o.tip.x < b.min.x || o.tip.x > b.max.x) continue;
    } else {
      if (r.min.y < screen.min.y) o.tip.y += screen.min.y - r.min.y;
      if (r.max.y > screen.max.y) o.tip.y -= r.max.y - screen.max.y;
      if (o.tip.y < b.min.y || o.tip.y > b.max.y) continue;
    }
    if (onScreen(HandRect(o))) return o;
  }
  return {c, false};
}

void HudHand::PlaceBeside(engine::Transform& target, bool zBack) {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return;
  auto* rect = target.game_object().get_component<engine::RectTransform>();
  if (rect == nullptr) {
    PlaceAt(&target, zBack);
    return;
  }
  // Screen canvases share one space, the screen in units: the rect's corners as drawn.
  const engine::UiRect local = rect->rect();
  const engine::Vec3 a = target.transform_point(engine::Vec3(local.min, 0.f));
  const engine::Vec3 b = target.transform_point(engine::Vec3(local.max, 0.f));
  const engine::UiRect drawn{{std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.x, b.x), std::max(a.y, b.y)}};
  const Beside at = TipBeside(drawn, engine::UiScreen::current().rect());
  g->transform().set_position({at.tip.x, at.tip.y, target.position().z});
  g->transform().set_local_euler_angles({0.f, 0.f, at.turned ? 180.f : 0.f});
  if (zBack) {
    engine::Vec3 p = g->transform().local_position();
    p.z = kHandZ;
    g->transform().set_local_position(p);
  }
}

void HudHand::Update() {
  if (besideTarget_ == HandTarget::None) return;
  engine::RectTransform* g = hand_.get();
  if (g == nullptr || !g->game_object().active_self()) return;
  if (engine::Transform* t = ResolveHandTarget(besideTarget_)) PlaceBeside(*t, besideZBack_);
}

void HudHand::PlaceAtDoor() {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return;
  g->transform().set_local_euler_angles(engine::Vec3(0.f));
  g->set_anchored_position(kDoorPos);
  g->transform().set_local_position({kDoorPos.x, kDoorPos.y, kHandZ});
}

void HudHand::Show(bool show) {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return;
  g->game_object().set_active(show);
  besideTarget_ = HandTarget::None;
  g->transform().set_local_euler_angles(engine::Vec3(0.f));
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
    case HandGesture::Tap: {
      // Beside the button, never over its label.
      const bool tap = row.hand == HandGesture::Tap;
      if (tap) {
        KillTweens();
        Fire("Click");
      }
      engine::Transform* t = ResolveHandTarget(row.handAt);
      if (!PlaceAt(t, tap)) break;
      besideTarget_ = row.handAt;
      besideZBack_ = tap;
      PlaceBeside(*t, tap);
      break;
    }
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
      // Tap instead of drag: the hand taps the piece, then its place.
      const bool taps = TapGesture::On();
      if (!taps) Fire("Slide");
      if (!PlaceAt(ResolveHandTarget(row.handAt), true)) break;
      engine::Transform* to = ResolveHandTarget(row.handTo);
      if (taps)
        TapThenTap(to);
      else if (to != nullptr)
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

void HudHand::TapThenTap(engine::Transform* to) {
  engine::RectTransform* g = hand_.get();
  if (g == nullptr) return;
  KillTweens();
  // From its start: Click presses at 0.2 s and every 0.8 s after; the holds and glides below
  // add up to four presses a round, two at each end and none on the way.
  if (engine::Animator* a = anim_.get()) a->restart("Click");
  if (to == nullptr) return;
  engine::Transform& t = g->transform();
  const engine::Vec3 from = t.position();
  const engine::Vec3 end{to->position().x, to->position().y, from.z};
  engine::TweenManager& m = engine::TweenManager::global();
  tween_ = m.sequence()
               .append_interval(kTapHold)
               .append(engine::move(t, end, kTapGlide))
               .append_interval(kTapHold)
               .append(engine::move(t, from, kTapGlide))
               .set_loops(-1)
               .set_target(&t);
  tween_.set_link(g->game_object());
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
