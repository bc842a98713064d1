// "Welcome back": after time away, how long the player was gone, what the museum earned, why it
// may be less than the time away (the income countdown, a full ticket desk), and one tap to
// collect. Opened by WelcomeBackTrigger on the HUD when OfflineReport has a gain to tell.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "game/economy/offline_report.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class WelcomeBackWindow : public BaseWindowWrapper<WelcomeBackWindow> {
 public:
  static constexpr const char* kWindowName = "WelcomeBackWindow";
  static constexpr int kFlyCoins = 20;

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Fills the texts from a gain.
  void SetGain(const OfflineGain& gain);
  // Collects the whole pot into the gold, coins fly to the counter, the panel closes.
  void OnCollectClick();

  const OfflineGain& gain() const { return gain_; }
  engine::Button* btnCollect() const { return btnCollect_.get(); }

 private:
  engine::Ref<engine::Text> away_, amount_, reason_;
  engine::Ref<engine::Transform> amountAt_;
  engine::Ref<engine::Button> btnCollect_;
  ButtonHook collectHook_;
  OfflineGain gain_;
};

// On the HUD: opens the welcome-back panel when a gain waits (at start-up, and when a hidden
// tab comes back).
class WelcomeBackTrigger : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "WelcomeBackTrigger";
  const char* type_name() const override { return kTypeName; }

 protected:
  void update(float dt) override;
};

}  // namespace curio
