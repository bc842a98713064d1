// Flying reward: appearance, hover cycle, departure and tap.
#include "game/ui/fly_reward_proxy.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"
#include "game/model/world_mgr.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Seconds to fade out under a window, or back in.
constexpr float kFadeTime = 0.2f;

constexpr std::string_view kCoinModel = "Bonus_3";
constexpr std::string_view kBoostModel = "Bonus_2";  // ("Bonus_1", auto-collect, is never offered)
constexpr int kPathPoints = 5;
constexpr int kSubdivisions = 10;

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<FlyRewardProxy> kHandlers[] = {
    On<&FlyRewardProxy::OnShowFlyReward>(SendType::ShowFlyReward),
    On<&FlyRewardProxy::DisableFlyReword>(SendType::DisableFlyReword),
};

}  // namespace

FlyRewardProxy::FlyRewardProxy(engine::GameObject* itemGO) : itemGO_(itemGO) {
  // offsetPos_ already holds its initialiser here, so the points below all sit one unit lower: the
  // spawn point becomes (4, -1, 99), which is 480 UI units right of centre, past the 375 of half
  // the layout.
  spawnPos_ = engine::Vec3(4.f, 0.f, Z_POS) + offsetPos_;
  repePos_ = engine::Vec3(2.f, 3.f, Z_POS) + offsetPos_;
  // With the offset these are (2, 2, 99), (0, -1, 100) and (2, -4, 99). They lie on the right or
  // in the middle; RepeMove mirrors x to reach the left side. repePos_ starts equal to the first,
  // so the first draw picks one of the other two.
  posList_ = {engine::Vec3(2.f, 3.f, Z_POS) + offsetPos_, engine::Vec3(0.f, 0.f, Z_POS + 1.f) + offsetPos_,
              engine::Vec3(2.f, -3.f, Z_POS) + offsetPos_};
  path_.reserve(kPathPoints);
  if (itemGO == nullptr) {
    engine::Log::error("FlyRewardProxy: no reward object");
    return;
  }
  rect_ = engine::Ref<engine::RectTransform>(itemGO->get_component<engine::RectTransform>());
  btnReward_ = engine::Ref<engine::Button>(UiUtil::GetChildControl<engine::Button>(itemGO, "Button"));
  group_ = engine::Ref<engine::CanvasGroup>(itemGO->get_component<engine::CanvasGroup>());
  if (engine::Transform* fly = UiUtil::GetChildControl<engine::Transform>(itemGO, "Button/fly"))
    for (std::size_t i = 0; i < fly->child_count(); ++i) rewardModelList_.emplace_back(fly->child(i));
  if (!rect_ || !btnReward_ || !group_ || rewardModelList_.empty())
    engine::Log::error(
        "FlyRewardProxy: the reward object needs a RectTransform, a CanvasGroup, \"Button\" and models under "
        "Button/fly");
  itemGO->set_active(false);
}

// The tweens and the button callback capture this, so they have to be stopped before the members
// go. OnClose takes back the handlers and the hook but leaves the tweens running, hence the
// separate StopAnim.
FlyRewardProxy::~FlyRewardProxy() {
  if (open_) OnClose();
  StopAnim();
}

// Inverse of set_position: an anchored x of 480 reads back as 4. The anchored position has no
// depth, so z travels through z_, and a tween that reads and writes here keeps its z.
engine::Vec3 FlyRewardProxy::position() const {
  const engine::RectTransform* r = rect_.get();
  if (r == nullptr) return engine::Vec3(0.f, 0.f, z_);
  const engine::Vec2 p = r->anchored_position();
  return engine::Vec3(p.x / kUnitX, p.y / kUnitY, z_);
}

void FlyRewardProxy::set_position(const engine::Vec3& p) {
  z_ = p.z;
  if (engine::RectTransform* r = rect_.get())
    r->set_anchored_position(engine::Vec2(p.x * kUnitX, p.y * kUnitY));
}

bool FlyRewardProxy::visible() const {
  const engine::GameObject* go = itemGO_.get();
  return go != nullptr && go->active_self();
}

void FlyRewardProxy::OnOpen() {
  // A second open without a close would hook the button and register the handlers twice.
  if (open_) return;
  open_ = true;
  if (engine::GameObject* go = itemGO_.get()) go->set_active(false);
  rewardHook_.Add(btnReward_.get(), [this] { OnRewardClick(); });
  RegisterHandlers(kHandlers, this);
}

void FlyRewardProxy::OnClose() {
  if (!open_) return;
  open_ = false;
  if (engine::GameObject* go = itemGO_.get()) go->set_active(false);
  rewardHook_.Remove();
  if (Send::HasInstance()) UnregisterHandlers(kHandlers, this);
}

// After a departure isRecycle_ stays true. Clearing it here arms the time limit in Update again;
// otherwise the new reward would never leave by itself.
void FlyRewardProxy::OnShowFlyReward() {
  isRecycle_ = false;
  Show();
}

void FlyRewardProxy::Show() {
  const double income = WorldMgr::Instance().GetIncome();
  // Written as a negation so that NaN is refused along with zero and negative income. Returning
  // before Reset leaves a reward that is already flying as it is.
  if (!(income > 0.0)) return;
  Reset();
  const bool boostOffered = !WorldMgr::Instance().BoostOpen();
  // The draw gives 0 or 1, so a boost comes up about half the time while none is running, and the
  // reward is Coin whenever one is.
  curRewardType_ =
      boostOffered && engine::Random::range(0, 2) == 1 ? FlyRewardType::Boost : FlyRewardType::Coin;
  std::string_view model = kCoinModel;
  if (curRewardType_ == FlyRewardType::Boost) {
    model = kBoostModel;
  } else {
    // An income of 50 offers 30000. A boost leaves reward_ at its former value, which the window
    // neither shows nor pays out for that type.
    reward_ = income * COIN_SECONDS;
  }
  for (auto& m : rewardModelList_)
    if (engine::Transform* t = m.get()) t->game_object().set_active(t->game_object().name() == model);
  if (engine::GameObject* go = itemGO_.get()) go->set_active(true);
}

void FlyRewardProxy::RandomPos() {
  // Draws until the point differs from the current one (posList holds three distinct points).
  for (;;) {
    // The upper bound is exclusive, giving indices 0 to 2. At least two of the three points differ
    // from repePos_, so the loop ends after a few draws.
    const engine::Vec3& p = posList_[static_cast<std::size_t>(engine::Random::range(0, 3))];
    if (p != repePos_) {
      repePos_ = p;
      return;
    }
  }
}

// The order matters: old tweens must stop before they can write the position again, the target
// must be drawn before the entry tween takes it, and the object must stand at the spawn point
// because the tween starts from where position() says it is.
void FlyRewardProxy::Reset() {
  StopAnim();
  RandomPos();
  set_position(spawnPos_);
  startTime_ = engine::Time::since_start();
  dir_ = 1;
  engine::TweenManager& m = engine::TweenManager::global();
  moveTW_ = m.to(this, engine::TweenGetter<engine::Vec3>([this] { return position(); }),
                 engine::TweenSetter<engine::Vec3>([this](const engine::Vec3& v) { set_position(v); }),
                 repePos_, ENTER_TIME)
                .set_ease(engine::Ease::InOutQuad);
  if (engine::GameObject* go = itemGO_.get()) moveTW_.set_link(*go);
  // The first hover path follows the entry at once, without the wait that separates later ones.
  moveTW_.on_complete([this] {
    moveTW_ = {};
    RepeMove();
  });
}

// Begins at the current position. It overwrites repeTW_ without killing it, so no path may still
// be running: RepeMove comes after the entry or after a countdown longer than a path, and
// RecycleMove comes after StopAnim.
void FlyRewardProxy::StartPath(const engine::Vec3& end, float duration, bool leaving) {
  GetMovePath(position(), end, kPathPoints, path_);
  engine::TweenManager& m = engine::TweenManager::global();
  repeTW_ = m.path(this, engine::TweenGetter<engine::Vec3>([this] { return position(); }),
                   engine::TweenSetter<engine::Vec3>([this](const engine::Vec3& v) { set_position(v); }),
                   path_, duration, kSubdivisions)
                .set_ease(engine::Ease::InOutQuad);
  if (engine::GameObject* go = itemGO_.get()) repeTW_.set_link(*go);
  // Only the departure needs a completion step; hover paths are followed up by the delayLeft_
  // countdown in Update.
  if (leaving)
    repeTW_.on_complete([this] {
      // The handle is dropped first so that StopAnim below does not kill the tween whose callback
      // is running.
      repeTW_ = {};
      Send::SendMsg(SendType::HideFlyReward);
      StopAnim();
      if (engine::GameObject* go = itemGO_.get()) go->set_active(false);
    });
}

// dir_ is 1 after Reset, so the first hover goes left: a drawn (2, -4, 99) becomes (-2, -4, 99).
// The countdown starts together with the path, so 7 s means 4 s of flight and 3 s of rest.
void FlyRewardProxy::RepeMove() {
  RandomPos();
  dir_ = -dir_;
  StartPath(engine::Vec3(repePos_.x * static_cast<float>(dir_), repePos_.y, repePos_.z), ANIM_TIME, false);
  delayLeft_ = ANIM_TIME + WAIT_TIME;
}

// Leaves on the side of the last hover: with dir_ at -1 the end is x = -4, beyond the left edge.
void FlyRewardProxy::RecycleMove() {
  StartPath(engine::Vec3(spawnPos_.x * static_cast<float>(dir_), spawnPos_.y, spawnPos_.z), LEAVE_TIME, true);
}

// The step is a full n-th of the distance, but the last point is replaced by the end, so the final
// leg is twice as long. From x 2 to -2 with n = 5 the points are 2, 1.2, 0.4, -0.4 and then -2 in
// place of -1.2.
void FlyRewardProxy::GetMovePath(const engine::Vec3& start, const engine::Vec3& end, int n,
                                 std::vector<engine::Vec3>& out) {
  out.clear();
  if (n <= 0) return;
  const float baseY = 1.2f * start.y;
  out.emplace_back(start.x, baseY, start.z);
  const float stepX = (end.x - start.x) / static_cast<float>(n);
  for (int i = 1; i < n; ++i) out.emplace_back(out.back().x + stepX, baseY + GetRamdomLength(i), Z_POS);
  out.back() = end;
}

// Odd points go up and even ones down, so neighbouring inner points differ by 0.1 to 0.3 in
// height.
float FlyRewardProxy::GetRamdomLength(int i) {
  return i % 2 == 1 ? engine::Random::range(0.05f, 0.15f) : engine::Random::range(-0.15f, -0.05f);
}

void FlyRewardProxy::StopAnim() {
  if (moveTW_.is_active()) moveTW_.kill();
  moveTW_ = {};
  if (repeTW_.is_active()) repeTW_.kill();
  repeTW_ = {};
  // A negative value switches the countdown in Update off; left at its old value it would start a
  // new path after the stop.
  delayLeft_ = -1.f;
}

// Sends the message even if the reward is already hidden, as can happen when DisableFlyReword
// arrives between rewards.
void FlyRewardProxy::Hide() {
  Send::SendMsg(SendType::HideFlyReward);
  StopAnim();
  if (engine::GameObject* go = itemGO_.get()) go->set_active(false);
}

void FlyRewardProxy::DisableFlyReword() {
  engine::TweenManager::global().kill_target(this);
  Hide();
}

// Hide leaves curRewardType_ and reward_ untouched, so they still describe the tapped reward when
// the window opens.
void FlyRewardProxy::OnRewardClick() {
  Hide();
  FlyRewardWindow::OpenWindow(curRewardType_, reward_);
}

// While the reward is hidden neither the fade nor the countdown advances.
void FlyRewardProxy::Update(float dt) {
  if (!visible()) return;
  if (engine::CanvasGroup* g = group_.get()) {
    // The HUD is one open window; any other but the tutorial's dialog covers the museum.
    const bool covered = WindowMgr::Instance().GetOpenCountWithoutDialog() > 1;
    const float to = covered ? 0.f : 1.f;
    // Moves alpha towards its goal by at most dt / kFadeTime: a frame of 0.05 s changes it by
    // 0.25, so a full fade takes four such frames. The clamp also prevents overshoot.
    const float a = g->alpha() + std::clamp(to - g->alpha(), -dt / kFadeTime, dt / kFadeTime);
    if (a != g->alpha()) g->set_alpha(a);
    // Presses pass through from the first covered frame, before the fade has finished.
    g->set_blocks_raycasts(!covered);
  }
  // The 30 s run from Reset and so include the entry flight. isRecycle_ lets this happen once per
  // reward; without it each later frame would restart the departure.
  if (!isRecycle_ && engine::Time::since_start() - startTime_ >= REWARD_DISAPPEAR_TIME) {
    isRecycle_ = true;
    StopAnim();
    RecycleMove();
    return;
  }
  if (delayLeft_ >= 0.f) {
    delayLeft_ -= dt;
    if (delayLeft_ <= 0.f) {
      delayLeft_ = -1.f;
      RepeMove();
    }
  }
}

}  // namespace curio
