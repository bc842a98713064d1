// Magnifier shop: panel pop-in, rewarded advert, shrink-out on close.
#include "game/ui/shop_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "game/ads/ad_manager.h"
#include "game/ads/sdk_bundle.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"

namespace curio {
namespace {

constexpr float kPanelTime = 0.2f;

}  // namespace

void ShopWindow::InitCtrl() {
  bg_ = Control<engine::Transform>("Root/BG");
  btnClose_ = Control<engine::Button>("Root/BG/btnClose");
  btnAD_ = Control<engine::Button>("Root/BG/Tool/btnAD");
}

// Ends the running scale tween before another starts, so opening and closing do not both drive the
// panel's scale.
void ShopWindow::StopPanelTween() {
  if (tweener_.is_active()) tweener_.kill();
  tweener_ = {};
}

void ShopWindow::OnOpen() {
  engine::Transform* panel = bg_.get();
  if (panel == nullptr) return;
  StopPanelTween();
  // screenMul is 0 until the model measured the screen; a zero-size shop could not be used.
  float m = BattleMgr::Instance().screenMul();
  // Written as a negated test so that NaN falls back to 1 as well as zero and negative values.
  if (!(m > 0.f)) m = 1.f;
  // Starts from nothing, so the tween below grows the panel from 0 to m.
  panel->set_local_scale(engine::Vec3(0.f));
  tweener_ =
      engine::scale(*panel, engine::Vec3(m), kPanelTime).set_ease(engine::Ease::Linear).set_unscaled(true);
}

void ShopWindow::InitMsg() {
  closeHook_.Add(btnClose_.get(), [this] { OnCloseClick(); });
  adHook_.Add(btnAD_.get(), [this] { OnAdClick(); });
}

void ShopWindow::ClearMsg() {
  closeHook_.Remove();
  adHook_.Remove();
}

void ShopWindow::OnAdClick() {
  AdManager::Instance().ShowRewardAD(kAdName, [this] { SuccessAD(); });
  // Counts clicks on the advert button, not finished adverts; the reward comes only through
  // SuccessAD.
  SDKBundle::TrackCustomEvent(kAdName);
}

void ShopWindow::SuccessAD() {
  Send::SendMsg(SendType::AddMagnifier);
  CloseWindow();
}

// Shrinks the panel first and closes the window when the tween completes. A second click during
// the shrink restarts it from the current size. Without a panel there is nothing to animate, so
// the window closes at once.
void ShopWindow::OnCloseClick() {
  engine::Transform* panel = bg_.get();
  StopPanelTween();
  if (panel == nullptr) {
    CloseWindow();
    return;
  }
  tweener_ = engine::scale(*panel, 0.f, kPanelTime).set_ease(engine::Ease::Linear).set_unscaled(true);
  tweener_.on_complete([this] {
    // Lets go of the finished tween before closing, so no later StopPanelTween acts on it.
    tweener_ = {};
    CloseWindow();
  });
}

}  // namespace curio
