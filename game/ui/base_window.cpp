// Window life cycle: creation hook, open and close animations on unscaled time, base close.
#include "game/ui/base_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/frame/local_asset_mgr.h"
#include "game/ui/mask_item_view.h"
#include "game/ui/util.h"
#include "game/ui/window_info.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Animates a window in and out and ends each run in its OnOpen or OnClose hook. PlayOpenAnim and
// PlayCloseAnim first kill what still runs, then start the tween chosen in WindowInfo; its
// completion reaches FinishOpen or FinishClose, which call the hook. When there is nothing to
// animate, the finish step runs inside the same call, so a hook may fire before the Play method
// returns. awake must have run first, since the fades use the canvas group it stores.
constexpr const char* kNotImplemented = "未实现";

// Linked to the window's object so the tween does not outlive it: the completion callbacks capture
// the window itself.
void Prepare(engine::Tween& t, const engine::GameObject& owner) {
  t.set_unscaled(true).set_ease(engine::kDefaultEase).set_link(owner);
}

}  // namespace

// Never returns null: a missing component is logged and added with defaults, so callers here
// dereference the result unchecked. The lookup repeats only once the cached reference is dead.
WindowInfo* BaseWindow::windowInfo() {
  if (!m_windowInfo.alive()) {
    WindowInfo* info = game_object().get_component<WindowInfo>();
    if (info == nullptr) {
      engine::Log::error(std::string("window ") + type_name() + " has no WindowInfo; using the defaults");
      info = &game_object().add_component<WindowInfo>();
    }
    m_windowInfo = engine::Ref<WindowInfo>(info);
  }
  return m_windowInfo.get();
}

void BaseWindow::awake() {
  AddClose();
  InitCtrl();
  // Stored after InitCtrl, so canvasGroup() is still empty while a window's InitCtrl runs.
  canvasGroup_ =
      engine::Ref<engine::CanvasGroup>(UiUtil::AddMissingComponent<engine::CanvasGroup>(&game_object()));
}

void BaseWindow::AddClose() {
  if (!windowInfo()->closeOnEmpty || emptyClose_.alive()) return;
  auto t = LocalAssetMgr::Instance().Load_UITemplate("WindowClose");
  if (!t) return;  // the loader named the path
  engine::GameObject* go = engine::instantiate(game_object().scene(), *t, &transform());
  if (go == nullptr) return;
  go->set_layer_recursively(game_object().layer());
  go->set_name("EmptyClose");
  // As first sibling it lies behind the window's other children, so their controls get a click
  // before it does.
  go->transform().set_as_first_sibling();
  emptyClose_ = go->ref();
  engine::Button* button = go->get_component_in_children<engine::Button>(true);
  if (button == nullptr) {
    engine::Log::error("ui/WindowClose has no Button; " + std::string(type_name()) +
                       " cannot close on empty");
    return;
  }
  // Drops listeners the template brought along, leaving one way to react to the click.
  button->remove_all_listeners();
  button->add_listener([this] { CloseWindow(); });
}

// Undoes what a close animation leaves behind, such as scale 0 or alpha 0, which would keep the
// window invisible at its next showing.
void BaseWindow::ResetWindow() {
  WindowInfo* info = windowInfo();
  transform().set_local_position(info->openPos);
  transform().set_local_scale(engine::Vec3(1.f));
  if (engine::CanvasGroup* cg = canvasGroup_.get()) cg->set_alpha(1.f);
}

void BaseWindow::StopAnim() {
  if (tweener_.is_active()) tweener_.kill();
  tweener_ = {};
  if (alphaTweener_.is_active()) alphaTweener_.kill();
  alphaTweener_ = {};
}

// The handles are emptied before the hook runs, so a hook that starts a close finds no tween to
// kill, least of all the one now completing.
void BaseWindow::FinishOpen() {
  tweener_ = {};
  alphaTweener_ = {};
  OnOpen();
}

void BaseWindow::FinishClose() {
  tweener_ = {};
  alphaTweener_ = {};
  OnClose();
}

void BaseWindow::PlayOpenAnim() {
  StopAnim();
  WindowInfo* info = windowInfo();
  engine::Transform& tr = transform();
  engine::CanvasGroup* cg = canvasGroup_.get();
  const float time = info->animTime;
  switch (info->openAnimType) {
    case OpenAnimType::None:
      FinishOpen();
      return;
    case OpenAnimType::Position:
      tr.set_local_position(info->defaultPos);
      tweener_ = engine::move_local(tr, info->openPos, time);
      break;
    case OpenAnimType::Scale:
      tr.set_local_scale(engine::Vec3(0.f));
      tweener_ = engine::scale(tr, 1.f, time);
      break;
    case OpenAnimType::Alpha:
      // Without a group no tween starts, and the check after the switch finishes the opening at
      // once.
      if (cg == nullptr) break;
      cg->set_alpha(0.f);
      tweener_ = engine::tween_group_alpha(*cg, 1.f, time);
      break;
    case OpenAnimType::ScaleAndAlpha:
      tr.set_local_scale(engine::Vec3(0.f));
      if (cg != nullptr) {
        cg->set_alpha(0.f);
        alphaTweener_ = engine::tween_group_alpha(*cg, 1.f, time);
        // Set up here because the shared code below prepares only tweener_. This fade has no
        // completion callback; the scale tween, of equal length, ends the opening for both.
        Prepare(alphaTweener_, game_object());
      }
      tweener_ = engine::scale(tr, 1.f, time);
      break;
    case OpenAnimType::Custom:
      OnOpen();
      engine::Log::error(kNotImplemented);
      return;
  }
  if (!tweener_.is_active()) {
    FinishOpen();
    return;
  }
  Prepare(tweener_, game_object());
  tweener_.on_complete([this] { FinishOpen(); });
}

// Scale and alpha start from their current values, so closing a half-opened window shrinks it from
// where it stopped; Position jumps to openPos first.
void BaseWindow::PlayCloseAnim() {
  StopAnim();
  WindowInfo* info = windowInfo();
  engine::Transform& tr = transform();
  engine::CanvasGroup* cg = canvasGroup_.get();
  const float time = info->animTime;
  switch (info->closeAnimType) {
    case OpenAnimType::None:
      FinishClose();
      return;
    case OpenAnimType::Position:
      tr.set_local_position(info->openPos);
      tweener_ = engine::move_local(tr, info->defaultPos, time);
      break;
    case OpenAnimType::Scale:
      tweener_ = engine::scale(tr, 0.f, time);
      break;
    case OpenAnimType::Alpha:
      if (cg == nullptr) break;
      tweener_ = engine::tween_group_alpha(*cg, 0.f, time);
      break;
    case OpenAnimType::ScaleAndAlpha:
      if (cg != nullptr) {
        alphaTweener_ = engine::tween_group_alpha(*cg, 0.f, time);
        Prepare(alphaTweener_, game_object());
      }
      tweener_ = engine::scale(tr, 0.f, time);
      break;
    case OpenAnimType::Custom:
      OnClose();
      engine::Log::error(kNotImplemented);
      return;
  }
  if (!tweener_.is_active()) {
    FinishClose();
    return;
  }
  Prepare(tweener_, game_object());
  tweener_.on_complete([this] { FinishClose(); });
}

void BaseWindow::OnClose() {
  if (mask_ != nullptr) {
    // The mask is released once: the pointer is then null, so a repeated OnClose skips it.
    mask_->ClearData();
    mask_ = nullptr;
  }
  game_object().set_active(false);
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(type_name()); }

}  // namespace curio
