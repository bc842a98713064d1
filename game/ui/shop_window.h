// The magnifier shop of the warehouse search: one rewarded advert that refills the magnifiers.
#pragma once

#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace curio {

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
 public:
  static constexpr const char* kWindowName = "ShopWindow";
  static constexpr const char* kAdName = "AddMagnifierAd";

  void InitCtrl() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnAdClick();
  // The advert's reward (0.1 s after the layer's reward event): AddMagnifier, then close.
  void SuccessAD();
  void OnCloseClick();

  engine::Transform* bg() const { return bg_.get(); }
  engine::Button* btnClose() const { return btnClose_.get(); }
  engine::Button* btnAD() const { return btnAD_.get(); }
  const engine::Tween& panelTweener() const { return tweener_; }

 private:
  void StopPanelTween();

  engine::Ref<engine::Transform> bg_;
  engine::Ref<engine::Button> btnClose_;
  engine::Ref<engine::Button> btnAD_;
  ButtonHook closeHook_;
  ButtonHook adHook_;
  engine::Tween tweener_;
};

}  // namespace curio
