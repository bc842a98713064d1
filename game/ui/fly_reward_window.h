// The flying reward's offer: free gold worth ten minutes of income, the double-revenue boost or
// auto-collect, each paid for with a rewarded advert. Without an advert nothing is granted,
// the window says so and stays open.
#pragma once

#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace curio {

enum class FlyRewardType { Coin = 0, AutoCollect = 1, Boost = 2 };

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
 public:
  static constexpr const char* kWindowName = "FlyRewardWindow";
  static constexpr const char* kAdName = "FlyRewordAd";
  static constexpr float kPopTime = 0.3f;
  // Text ids of what the window says when no advert could pay for the offer.
  static constexpr const char* kNoAdText = "fly.no_ad";
  static constexpr const char* kFailedText = "fly.ad_failed";

  // Stores the offer, sets the texts, icon and button, then opens the window.
  static void OpenWindow(FlyRewardType type, double reward);

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void SetOffer(FlyRewardType type, double reward);
  void OnAdClick();
  // The advert's reward: the offer is granted, then the window closes.
  void SuccessAD();
  void OnCloseClick();

  FlyRewardType curRewardType() const { return curRewardType_; }
  double reward() const { return reward_; }
  engine::Button* btnClose() const { return btnClose_.get(); }
  engine::Button* btnCollect() const { return btnCollect_.get(); }
  engine::Button* btnBoost() const { return btnBoost_.get(); }
  engine::Button* btnAutoCollect() const { return btnAutoCollect_.get(); }
  engine::Text* txtTitle() const { return txtTitle_.get(); }
  engine::Text* txtDesc() const { return txtDesc_.get(); }
  engine::Text* txtReward() const { return txtReward_.get(); }
  engine::Text* txtNoAd() const { return txtNoAd_.get(); }

 private:
  void ShowNoAd(const char* whyId);

  double reward_ = 0.0;
  FlyRewardType curRewardType_ = FlyRewardType::Coin;
  engine::Ref<engine::Transform> bg_;
  engine::Ref<engine::Button> btnClose_;
  engine::Ref<engine::Text> txtTitle_;
  engine::Ref<engine::Image> imgIcon_;
  engine::Ref<engine::Text> txtDesc_;
  engine::Ref<engine::Text> txtReward_;
  engine::Ref<engine::Text> txtNoAd_;
  engine::Ref<engine::Button> btnCollect_;
  engine::Ref<engine::Button> btnBoost_;
  engine::Ref<engine::Button> btnAutoCollect_;
  ButtonHook closeHook_, collectHook_, boostHook_, autoHook_;
  engine::Tween popTween_;
  // Bumped at every opening: a late advert reward of an earlier offer grants nothing.
  unsigned offer_ = 0;
};

}  // namespace curio
