// Tutorial dialog: numbered texts, pop-in and shrink-out of the speech box.
#include "game/ui/dialog_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"
#include "game/ui/tap_gesture.h"

namespace curio {
namespace {

// Window tweens run on unscaled time, like the open and close animations.
constexpr float kPopTime = 0.25f;

constexpr MsgHandler<DialogWindow> kHandlers[] = {
    On<&DialogWindow::SetDesc>(SendType::SetDesc),
};

}  // namespace

void DialogWindow::InitCtrl() {
  guide_ = Control<engine::Transform>("Root/Guide");
  textRoot_ = Control<engine::Transform>("Root/Guide/Desc/TextRoot");
  btnClose_ = Control<engine::Button>("Root/Guide/btnNext");
}

void DialogWindow::StopGuideTween() {
  if (guideTween_.is_active()) guideTween_.kill();
  guideTween_ = {};
}

void DialogWindow::OnPreOpen() {
  // Opened again while the box was still shrinking: that close must not hide the new opening.
  StopGuideTween();
  if (engine::Button* b = btnClose_.get()) b->game_object().set_active(true);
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
