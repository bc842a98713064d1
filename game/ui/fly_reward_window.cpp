// Flying reward window: the offer, the rewarded advert and what it grants.
#include "game/ui/fly_reward_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/sdk_bundle.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/send.h"

namespace curio {
namespace {

// A control the window template lacks is passed as null and skipped.
template <class C>
void Show(C* c, bool show) {
  if (c != nullptr) c->game_object().set_active(show);
}

}  // namespace

void FlyRewardWindow::OpenWindow(FlyRewardType type, double reward) {
  FlyRewardWindow* w = Instance();
  if (w == nullptr) {
    engine::Log::error("FlyRewardWindow: no window template");
    return;
  }
  // The offer is stored and the texts are set before the window opens, so it never pops in with
  // the previous offer's contents.
  w->SetOffer(type, reward);
  WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::InitCtrl() {
  bg_ = Control<engine::Transform>("Root/BG");
  btnClose_ = Control<engine::Button>("Root/BG/btnClose");
  txtTitle_ = Control<engine::Text>("Root/BG/title");
  imgIcon_ = Control<engine::Image>("Root/BG/BG/imgIcon");
  txtDesc_ = Control<engine::Text>("Root/BG/Text (1)");
  txtReward_ = Control<engine::Text>("Root/BG/BG/txtCount");
  txtNoAd_ = Control<engine::Text>("Root/BG/txtNoAd");
  btnCollect_ = Control<engine::Button>("Root/BG/btnCollect");
  btnBoost_ = Control<engine::Button>("Root/BG/btnBoost");
  btnAutoCollect_ = Control<engine::Button>("Root/BG/btnAutoCollect");
}

void FlyRewardWindow::SetOffer(FlyRewardType type, double reward) {
  // Advert callbacks compare this number with the one they captured, so it has to change even when
  // the same type and amount are offered again.
  ++offer_;
  curRewardType_ = type;
  reward_ = reward;
  Show(txtReward_.get(), type == FlyRewardType::Coin);
  Show(txtDesc_.get(), type != FlyRewardType::Coin);
  Show(txtNoAd_.get(), false);
  if (type == FlyRewardType::Boost) {
    if (txtTitle_) txtTitle_->set_text_id("fly.boost_title");
    if (txtDesc_) txtDesc_->set_text_id("fly.boost_desc");
    UiUtil::SetSprite(imgIcon_.get(), "energy", "UI");
  } else if (type == FlyRewardType::Coin) {
    if (txtTitle_) txtTitle_->set_text_id("fly.coin_title");
    if (txtReward_) txtReward_->set_text(ToolMgr::Instance().ACNum(reward, false, false, 3));
    UiUtil::SetSprite(imgIcon_.get(), "coin_34", "UI");
  }
  // One button is visible per type. All three call OnAdClick, and curRewardType_ decides in
  // SuccessAD what is granted.
  Show(btnCollect_.get(), type == FlyRewardType::Coin);
  Show(btnBoost_.get(), type == FlyRewardType::Boost);
  Show(btnAutoCollect_.get(), type == FlyRewardType::AutoCollect);
}

void FlyRewardWindow::OnPreOpen() {
  // A pop still running from an earlier opening would go on enlarging the box after it is set to
  // zero here.
  if (popTween_.is_active()) popTween_.kill();
  if (engine::Transform* bg = bg_.get()) bg->set_local_scale(engine::Vec3(0.f));
}

void FlyRewardWindow::OnOpen() {
  engine::Transform* bg = bg_.get();
  if (bg == nullptr) return;
  // Runs on unscaled time, so the box still grows to full size when game time is slowed or
  // stopped.
  popTween_ = engine::scale(*bg, 1.f, kPopTime).set_ease(engine::kDefaultEase).set_unscaled(true);
}

void FlyRewardWindow::InitMsg() {
  closeHook_.Add(btnClose_.get(), [this] { OnCloseClick(); });
  collectHook_.Add(btnCollect_.get(), [this] { OnAdClick(); });
  boostHook_.Add(btnBoost_.get(), [this] { OnAdClick(); });
  autoHook_.Add(btnAutoCollect_.get(), [this] { OnAdClick(); });
}

void FlyRewardWindow::ClearMsg() {
  closeHook_.Remove();
  collectHook_.Remove();
  boostHook_.Remove();
  autoHook_.Remove();
}

void FlyRewardWindow::ShowNoAd(const char* whyId) {
  if (engine::Text* t = txtNoAd_.get()) {
    t->set_text_id(whyId);
    t->game_object().set_active(true);
  }
}

// Readiness is read before the request, so it describes the moment of the tap. The old message is
// cleared first as well, so a failure reported during the call is not wiped out afterwards.
void FlyRewardWindow::OnAdClick() {
  AdManager& ads = AdManager::Instance();
  const bool ready = ads.IsRewardADReady();
  Show(txtNoAd_.get(), false);
  // Captured by value. If the advert was asked for under offer 3 and the window has since been set
  // to offer 4, both callbacks find 3 != 4 and do nothing. The hasOpen check likewise drops
  // answers that come after the window was closed.
  const unsigned offer = offer_;
  ads.ShowRewardAD(
      kAdName,
      [this, offer] {
        if (offer == offer_ && hasOpen()) SuccessAD();
      },
      [this, offer] {
        if (offer == offer_ && hasOpen()) ShowNoAd(kFailedText);
      });
  SDKBundle::TrackCustomEvent(kAdName);
  // Comes after the request, so with no advert ready this text replaces a failure text that the
  // call may have set.
  if (!ready) ShowNoAd(kNoAdText);
}

// Reached only through the success callback, which has already checked the offer number; a caller
// that skips this check would grant whatever offer is current.
void FlyRewardWindow::SuccessAD() {
  switch (curRewardType_) {
    case FlyRewardType::Boost:
      Send::SendMsg(SendType::OpenBoost);
      break;
    case FlyRewardType::AutoCollect:
      Send::SendMsg(SendType::OpenAutoCollect);
      break;
    case FlyRewardType::Coin: {
      CurrencyMgr& currency = CurrencyMgr::Instance();
      // Adds to the gold held at this moment, not at the tap, so income earned during the advert
      // is kept: 1000 now plus a reward of 30000 gives 31000.
      currency.SetGold(currency.Gold() + reward_);
      break;
    }
  }
  CloseWindow();
}

void FlyRewardWindow::OnCloseClick() { CloseWindow(); }

}  // namespace curio
