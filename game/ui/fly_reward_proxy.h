// The flying reward over the museum, hosted by the HUD on "Root/FlyReward": it flies in,
// changes sides every 7 s along a wobbly Catmull-Rom path, leaves after 30 s, hides at every
// mode change, fades out under any window opened over the museum, and opens the reward window
// when tapped. Every disappearance raises
// HideFlyReward, which restarts the boost manager's clock.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/frame/payload.h"
#include "game/ui/fly_reward_window.h"
#include "game/ui/main_window.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace curio {

class FlyRewardProxy final : public FlyRewardHost {
 public:
  static constexpr float ANIM_TIME = 4.f;
  static constexpr float WAIT_TIME = 3.f;
  static constexpr float Z_POS = 99.f;
  static constexpr float REWARD_DISAPPEAR_TIME = 30.f;
  static constexpr float ENTER_TIME = 2.f;
  static constexpr float LEAVE_TIME = 2.f;
  static constexpr double COIN_SECONDS = 600.0;  // a Coin reward is ten minutes of income
  // UI units (of the 750-wide layout, from the screen centre) per unit of the reward's space.
  // The spawn point (x 4) lies just beyond the screen's edge.
  static constexpr float kUnitX = 120.f;
  static constexpr float kUnitY = 100.f;

  // Finds "Button" and the models under "Button/fly"; hides the reward object.
  explicit FlyRewardProxy(engine::GameObject* itemGO);
  ~FlyRewardProxy() override;

  void OnOpen() override;
  void OnClose() override;
  void Update(float dt) override;

  // Message handlers.
  void OnShowFlyReward();
  void DisableFlyReword();
  void OnRewardClick();

  void Show();
  void Hide();
  void StopAnim();
  void RepeMove();
  void RecycleMove();
  // n waypoints from start to end, wobbling around 1.2 x the start height.
  void GetMovePath(const engine::Vec3& start, const engine::Vec3& end, int n, std::vector<engine::Vec3>& out);
  static float GetRamdomLength(int i);

  // The reward object's position in the reward's space (z kept).
  engine::Vec3 position() const;
  void set_position(const engine::Vec3& p);

  // Read by tests.
  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::Button* btnReward() const { return btnReward_.get(); }
  bool visible() const;
  bool isRecycle() const { return isRecycle_; }
  int dir() const { return dir_; }
  double reward() const { return reward_; }
  FlyRewardType curRewardType() const { return curRewardType_; }
  const engine::Vec3& repePos() const { return repePos_; }
  const engine::Vec3& spawnPos() const { return spawnPos_; }
  const std::array<engine::Vec3, 3>& posList() const { return posList_; }
  const std::vector<engine::Ref<engine::Transform>>& rewardModelList() const { return rewardModelList_; }
  bool hovering() const { return repeTW_.is_active(); }
  float delayLeft() const { return delayLeft_; }

 private:
  void Reset();
  void RandomPos();
  void StartPath(const engine::Vec3& end, float duration, bool leaving);

  engine::ObjectRef itemGO_;
  engine::Ref<engine::RectTransform> rect_;
  int dir_ = 1;
  double startTime_ = 0.0;
  engine::Ref<engine::Button> btnReward_;
  // Faded out and passing presses through while a window lies over the museum: the HUD draws
  // above windows, and the reward would take the taps meant for their buttons.
  engine::Ref<engine::CanvasGroup> group_;
  engine::Vec3 spawnPos_;
  engine::Vec3 repePos_;
  engine::Vec3 offsetPos_{0.f, -1.f, 0.f};
  engine::Tween moveTW_;
  engine::Tween repeTW_;
  bool isRecycle_ = false;
  // The wait before the next hover path; below 0 when stopped.
  float delayLeft_ = -1.f;
  double reward_ = 0.0;
  FlyRewardType curRewardType_ = FlyRewardType::Coin;
  std::vector<engine::Ref<engine::Transform>> rewardModelList_;
  std::array<engine::Vec3, 3> posList_;
  std::vector<engine::Vec3> path_;  // reused by every path
  float z_ = Z_POS;
  ButtonHook rewardHook_;
  bool open_ = false;
};

}  // namespace curio
