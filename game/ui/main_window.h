// The main HUD over the world for the whole run: gold and grade, the black cover of every mode
// change, tips, flying coins, the boost countdown, the car and back buttons, the tutorial hand
// and the warehouse door drag. It hosts the flying reward.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/frame/payload.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/door_hint.h"
#include "game/ui/hud_hand.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace curio {

// The flying reward the HUD hosts on "Root/FlyReward" (FlyRewardProxy, built with the HUD's
// controls; tests may install another).
class FlyRewardHost {
 public:
  virtual ~FlyRewardHost() = default;
  virtual void OnOpen() = 0;
  virtual void OnClose() = 0;
  // First thing of every HUD frame.
  virtual void Update(float dt) = 0;
};

class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  static constexpr const char* kWindowName = "MainWindow";
  static constexpr float kGoldCountTime = 0.25f;
  static constexpr float kBlackInTime = 1.f;
  static constexpr float kBlackOutTime = 0.25f;
  static constexpr float kTipGrowTime = 0.25f;
  static constexpr float kTipShowTime = 2.f;
  static constexpr float kGuideMoveTime = HudHand::kMoveTime;
  static constexpr const char* kCoinIcon = "coin_02";

  ~MainWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Message handlers.
  void RefreshGrade();
  void RefreshGold(Payload objs);   // [before, after] doubles
  void ShowFlyCoin(Payload objs);   // [start (UI units), count]
  void EnableBlack(Payload objs);   // [true] fade in, [false] fade out
  void EnableTips(Payload objs);    // [DescType]
  void SetGuide(Payload objs);      // [bool]: the tutorial hand (HudHand)
  void EnableBtnCar(Payload objs);  // [bool]
  void SlideOpen();
  void EnableDoorTip();
  void EnableCountDown();
  void RefreshCountDown(Payload objs);  // [seconds left, float]

  // Buttons.
  void BackToShow();
  void OnGoClick();

  // Raises OpenDoor, opens the search window and hands it the warehouse's target.
  void OpenDoor();
  void ShowFlyEffect(const engine::Vec3& start, const engine::Vec3& end, int count, std::string_view icon);
  // Repeats the hand's gesture until its tweens are killed.
  void GuideMove(bool isBeg, engine::Vec2 target);

  // Installs the flying reward (built on "Root/FlyReward"); it is opened at once when the
  // HUD is open.
  void SetFlyReward(std::unique_ptr<FlyRewardHost> proxy);
  engine::GameObject* flyRewardObject() const { return flyReward_.get(); }
  FlyRewardHost* flyRewardProxy() const { return flyRewardProxy_.get(); }

  // Read by tests and the tutorial.
  engine::Text* txtGold() const { return txtGold_.get(); }
  engine::Text* txtGrade() const { return txtGrade_.get(); }
  engine::Image* imgBlack() const { return imgBlack_.get(); }
  engine::Button* btnBackToShow() const { return btnBackToShow_.get(); }
  engine::Button* btnCar() const { return btnCar_.get(); }
  engine::Button* btnSetting() const { return btnSetting_.get(); }
  engine::Transform* imgMoney() const { return imgMoney_.get(); }
  engine::Transform* tips() const { return tips_.get(); }
  engine::Text* tipsText() const { return tipsText_.get(); }
  engine::RectTransform* guide() const { return hand_.hand(); }
  engine::GameObject* boostCountDown() const { return boostCountDown_.get(); }
  engine::Text* txtCountDown() const { return txtCountDown_.get(); }
  const engine::Tween& blackTweener() const { return blackTweener_; }
  const engine::Tween& mGoldSequence() const { return mGoldSequence_; }
  engine::Vec2 firstPos() const { return firstPos_; }
  const DoorHint& doorHint() const { return doorHint_; }

 protected:
  void update(float dt) override;

 private:
  void SetGoldText(double gold);
  void StopTips();
  engine::Routine DelayDisableTips();
  void UpdateDoorDrag();

  engine::Ref<engine::Text> txtGold_;
  engine::Ref<engine::Text> txtGrade_;
  engine::Tween mGoldSequence_;
  engine::Ref<engine::Image> imgBlack_;
  engine::Tween blackTweener_;
  engine::Ref<engine::Button> btnBackToShow_;
  engine::Ref<engine::Transform> imgMoney_;
  engine::Ref<engine::Transform> tips_;
  engine::Ref<engine::Text> tipsText_;
  engine::RoutineHandle delayDisableTips_;
  engine::Tween tipsTweener_;
  HudHand hand_;
  engine::ObjectRef flyReward_;
  std::unique_ptr<FlyRewardHost> flyRewardProxy_;
  engine::Vec2 firstPos_{0.f};
  bool dragging_ = false;
  DoorHint doorHint_;
  engine::Ref<engine::Button> btnCar_;
  engine::Ref<engine::Button> btnSetting_;
  engine::ObjectRef boostCountDown_;
  engine::Ref<engine::Text> txtCountDown_;
  ButtonHook backHook_;
  ButtonHook carHook_;
  std::string goldText_;  // reused by every count-up step
};

}  // namespace curio
