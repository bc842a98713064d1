// Tutorial dialog: numbered texts, pop-in and shrink-out of the speech box, its place clear of
// the step's targets, and its closing when the step is left.
#include "game/ui/dialog_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_tweens.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/ui/dialog_targets.h"
#include "game/ui/tap_gesture.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Window tweens run on unscaled time, like the open and close animations.
constexpr float kPopTime = 0.25f;
// Keep-clear rects a frame may hold before the list grows (it then keeps its size).
constexpr std::size_t kKeepReserve = 256;

constexpr MsgHandler<DialogWindow> kHandlers[] = {
    On<&DialogWindow::SetDesc>(SendType::SetDesc),
};

}  // namespace

void DialogWindow::InitCtrl() {
  guide_ = Control<engine::Transform>("Root/Guide");
  textRoot_ = Control<engine::Transform>("Root/Guide/Desc/TextRoot");
  btnClose_ = Control<engine::Button>("Root/Guide/btnNext");
  if (engine::Transform* g = guide_.get()) {
    guideRect_ = engine::Ref<engine::RectTransform>(g->game_object().get_component<engine::RectTransform>());
    // Placed by its centre on the screen (the root covers the screen).
    if (engine::RectTransform* r = guideRect_.get()) {
      const engine::Vec2 size = r->size();
      r->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
      r->set_size_delta(size);
    }
  }
  keep_.reserve(kKeepReserve);
}

engine::Vec2 DialogWindow::boxSize() const {
  const engine::RectTransform* r = guideRect_.get();
  return r ? r->size() : engine::Vec2(0.f);
}

bool DialogWindow::LeftItsStep() {
  const BattleMgr& battle = BattleMgr::Instance();
  if (!stepKnown_) {
    // Taken a frame late: the event that opens a step's text may move the step on after it.
    openedStep_ = battle.GuideIndex();
    openedState_ = battle.State();
    stepKnown_ = true;
    return false;
  }
  if (battle.GuideIndex() == openedStep_ && battle.State() == openedState_) return false;
  CloseWindow();
  return true;
}

void DialogWindow::Place(bool choose) {
  engine::RectTransform* r = guideRect_.get();
  if (r == nullptr) return;
  const engine::UiScreen screen = engine::UiScreen::current();
  screenW_ = screen.width_px;
  screenH_ = screen.height_px;
  const engine::Vec2 size = r->size();
  CollectDialogKeepClear(&game_object(), keep_);
  engine::Vec2 at;
  if (choose || !placed_) {
    at = placement_.Choose(screen.rect(), size, keep_);
  } else {
    const float now = DialogPlacement::Cost(placedAt_, size, keep_);
    if (now <= 0.f) return;
    // Something came under the box: it moves only to a place clearly better.
    float best = 0.f;
    at = placement_.Choose(screen.rect(), size, keep_, &best);
    if (best > now * kMoveShare) return;
  }
  const bool moved = !placed_ || at != placedAt_;
  placedAt_ = at;
  placed_ = true;
  if (snap_) {
    snap_ = false;
    if (moveTween_.is_active()) moveTween_.kill();
    r->set_anchored_position(at);
    return;
  }
  if (!moved) return;
  if (moveTween_.is_active()) moveTween_.kill();
  moveTween_ = engine::tween_anchored_position(*r, at, kMoveTime).set_unscaled(true);
}

void DialogWindow::update(float dt) {
  (void)dt;
  if (!WindowMgr::Instance().IsOpen(kWindowName)) return;
  if (LeftItsStep()) return;
  const engine::UiScreen screen = engine::UiScreen::current();
  Place(screen.width_px != screenW_ || screen.height_px != screenH_);
}

void DialogWindow::StopGuideTween() {
  if (guideTween_.is_active()) guideTween_.kill();
  guideTween_ = {};
}

void DialogWindow::OnPreOpen() {
  // Opened again while the box was still shrinking: that close must not hide the new opening.
  StopGuideTween();
  if (engine::Button* b = btnClose_.get()) b->game_object().set_active(true);
  stepKnown_ = false;
  placed_ = false;
  snap_ = true;
  Place(true);
}

void DialogWindow::OnOpen() {
  engine::Transform* g = guide_.get();
  if (g == nullptr) return;
  StopGuideTween();
  g->set_local_scale(engine::Vec3(0.f));
  guideTween_ = engine::scale(*g, 1.f, kPopTime).set_ease(engine::kDefaultEase).set_unscaled(true);
}

void DialogWindow::OnClose() {
  engine::Transform* g = guide_.get();
  StopGuideTween();
  if (g == nullptr) {
    BaseWindow::OnClose();
    return;
  }
  guideTween_ = engine::scale(*g, 0.f, kPopTime).set_ease(engine::kDefaultEase).set_unscaled(true);
  guideTween_.on_complete([this] {
    guideTween_ = {};
    BaseWindow::OnClose();
  });
}

void DialogWindow::InitMsg() {
  RegisterHandlers(kHandlers, this);
  nextHook_.Add(btnClose_.get(), [this] { OnNextClick(); });
}

void DialogWindow::ClearMsg() {
  UnregisterHandlers(kHandlers, this);
  nextHook_.Remove();
}

void DialogWindow::SetDesc(Payload objs) {
  // A new text may belong to a new step: both are taken again.
  stepKnown_ = false;
  placed_ = false;
  engine::Transform* root = textRoot_.get();
  if (root == nullptr) return;
  // A malformed payload is logged by PayloadGet and shows no text rather than text 0.
  const bool ok = !objs.empty() && objs[0].Is<int>();
  const int number = PayloadGet<int>(objs, 0);
  const std::string n = ok ? std::to_string(number) : std::string();
  for (engine::Transform* child : root->children()) {
    const bool shown = child->game_object().name() == n;
    child->game_object().set_active(shown);
    // With tap instead of drag, a text that says "drag" says "tap".
    if (auto* t = shown ? child->game_object().get_component<engine::Text>() : nullptr)
      t->set_text_id(TapGesture::TextId("dialog." + n));
  }
}

void DialogWindow::OnNextClick() {
  if (engine::Button* b = btnClose_.get()) b->game_object().set_active(false);
  CloseWindow();
}

}  // namespace curio
