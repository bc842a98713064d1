// The ticket line's upgrade window: level, income per second, the uncollected-gold and
// income-countdown gauges with what the next level adds, and the upgrade button.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/frame/payload.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class LineWindow : public BaseWindowWrapper<LineWindow> {
 public:
  static constexpr const char* kWindowName = "LineWindow";
  static constexpr float kPopTime = 0.2f;
  static constexpr double kGoldAdd = 5000.0;  // cap added per line level
  static constexpr int kTimeAdd = 1800;       // countdown seconds added per line level
  static constexpr const char* kCanBuySprite = "anniu 2";
  static constexpr const char* kCannotBuySprite = "anniu 4";

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;

  // Rebuilds every text and gauge from the model.
  void Refresh();
  // Message handlers.
  void RefreshTime(Payload objs);      // [seconds left, fraction left] floats
  void OffetGoldChange(Payload objs);  // [uncollected, cap] doubles

  // Buttons.
  void TryUpgrade();
  void OnCloseClick();

  // Read by tests and the tutorial.
  engine::Button* btnClose() const { return btnClose_.get(); }
  engine::Button* btnUpgrade() const { return btnUpgrade_.get(); }
  engine::Slider* sldGoldPercent() const { return sldGoldPercent_.get(); }
  engine::Slider* sldTimePercent() const { return sldTimePercent_.get(); }
  engine::Text* txtGoldAdd() const { return txtGoldAdd_.get(); }
  engine::Text* txtGoldPercent() const { return txtGoldPercent_.get(); }
  engine::Text* txtTimeAdd() const { return txtTimeAdd_.get(); }
  engine::Text* txtTime() const { return txtTime_.get(); }
  engine::Text* txtSecondInocme() const { return txtSecondInocme_.get(); }
  engine::Text* txtLevel() const { return txtLevel_.get(); }
  engine::Text* txtPrice() const { return txtPrice_.get(); }
  // The sprite name the upgrade button shows now.
  const std::string& upgradeSprite() const { return upgradeSprite_; }
  const engine::Tween& popTweener() const { return popTween_; }

 private:
  void SetGold(double offsetGold, double maxGold);
  void SetTime(int seconds, float fraction);
  void StopPop();

  engine::Ref<engine::Transform> root_;
  engine::Ref<engine::Button> btnClose_;
  engine::Ref<engine::Slider> sldGoldPercent_;
  engine::Ref<engine::Text> txtGoldAdd_;
  engine::Ref<engine::Text> txtGoldPercent_;
  engine::Ref<engine::Button> btnUpgrade_;
  engine::Ref<engine::Image> imgUpgrade_;
  engine::Ref<engine::Slider> sldTimePercent_;
  engine::Ref<engine::Text> txtTimeAdd_;
  engine::Ref<engine::Text> txtTime_;
  engine::Ref<engine::Text> txtSecondInocme_;
  engine::Ref<engine::Text> txtLevel_;
  engine::Ref<engine::Text> txtPrice_;
  ButtonHook closeHook_;
  ButtonHook upgradeHook_;
  engine::Tween popTween_;
  std::string upgradeSprite_;
  // Reused texts: the gauges follow messages every frame while the window is open.
  std::string goldText_, capText_, scratch_;
  int shownSeconds_ = -1;
  // The level text is formatted only when the level or the language changed.
  int shownLevel_ = -1;
  std::uint64_t shownTexts_ = 0;
};

}  // namespace curio
