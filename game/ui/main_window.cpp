// Main HUD. Sections: set-up and messages; gold and grade; the black cover of a mode change;
// tips; flying coins; buttons and the boost countdown; the door and the hand; the door drag.
#include "game/ui/main_window.h"

#include <cmath>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/co_delegator.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/world_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/fly_reward_proxy.h"
#include "game/ui/fx_coin_proxy.h"
#include "game/ui/hud_scene_links.h"
#include "game/ui/search_window.h"
#include "game/ui/tap_gesture.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Both ends of the fade are black and differ only in the last pair, the alpha, so a fade never
// passes through another color.
constexpr const char* kTransparent = "#00000000";
constexpr const char* kOpaque = "#000000FF";

// Null is accepted, so callers can pass a control that the template lacks without testing it
// first.
void SetActive(const engine::Component* c, bool active) {
  if (c != nullptr) c->game_object().set_active(active);
}
void SetActive(engine::Transform* t, bool active) {
  if (t != nullptr) t->game_object().set_active(active);
}
// Reads the object's own flag, not its parents'; a missing control counts as inactive.
bool IsActive(const engine::Component* c) { return c != nullptr && c->game_object().active_self(); }

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<MainWindow> kHandlers[] = {
    On<&MainWindow::RefreshGrade>(SendType::GradeChange),
    On<&MainWindow::RefreshGold>(SendType::GoldChange),
    On<&MainWindow::ShowFlyCoin>(SendType::ShowFlyCoin),
    On<&MainWindow::EnableBlack>(SendType::ChangeMode),
    On<&MainWindow::EnableBlack>(SendType::CloseBlack),
    On<&MainWindow::EnableTips>(SendType::EnableTips),
    On<&MainWindow::SetGuide>(SendType::SetGuide),
    On<&MainWindow::EnableBtnCar>(SendType::EnableBtnCar),
    On<&MainWindow::SlideOpen>(SendType::SlideOpen),
    On<&MainWindow::EnableDoorTip>(SendType::EnableDoorTip),
    On<&MainWindow::EnableCountDown>(SendType::EnableCountDown),
    On<&MainWindow::RefreshCountDown>(SendType::RefreshCountDown),
};

}  // namespace

// The hide timer of a tip refers to this window: it must not outlive it.
// ---- set-up and messages -------------------------------------------------------------------

MainWindow::~MainWindow() { StopTips(); }

// Looks up the controls by their path in the template. A path that finds nothing leaves its
// reference empty, which is why the later methods test each control before using it.
void MainWindow::InitCtrl() {
  const engine::GameObject& go = game_object();
  txtGold_ = Control<engine::Text>("Root/Money/Text");
  txtGrade_ = Control<engine::Text>("Root/Grade/Text");
  imgBlack_ = Control<engine::Image>("Black");
  btnBackToShow_ = Control<engine::Button>("Root/btnBackToShow");
  imgMoney_ = Control<engine::Transform>("Root/Money/imgGold");
  tips_ = Control<engine::Transform>("Root/Tips");
  if (engine::Transform* t = tips_.get()) {
    tipsText_ = engine::Ref<engine::Text>(t->game_object().get_component_in_children<engine::Text>(true));
    if (!tipsText_) engine::Log::error("MainWindow: the tip panel has no text");
  }
  hand_.Bind(Control<engine::RectTransform>("guide").get());
  doorHint_.Bind(Control<engine::Transform>("Root/DoorHint").get());
  btnCar_ = Control<engine::Button>("Root/GO");
  btnSetting_ = Control<engine::Button>("Root/btnSetting");
  engine::Transform* boost = Control<engine::Transform>("Root/Boost").get();
  boostCountDown_ = boost ? &boost->game_object() : nullptr;
  txtCountDown_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(boost, "Text"));
  engine::Transform* fly = UiUtil::GetChildControl<engine::Transform>(&go, "Root/FlyReward");
  flyReward_ = fly ? &fly->game_object() : nullptr;
  // The HUD builds the flying reward on its object (hidden until a reward is due).
  if (fly != nullptr) {
    fly->game_object().set_active(false);
    flyRewardProxy_ = std::make_unique<FlyRewardProxy>(&fly->game_object());
  } else {
    engine::Log::error("MainWindow: no Root/FlyReward for the flying reward");
  }
  // Reserved once, so that the count-up steps can rewrite the same buffer.
  goldText_.reserve(32);
}

// The outgoing reward gets its OnClose before the assignment destroys it. While the HUD is closed
// neither call is made here; the new reward then gets its OnOpen from MainWindow::OnOpen. Null
// removes the reward, and every use tests for that.
void MainWindow::SetFlyReward(std::unique_ptr<FlyRewardHost> proxy) {
  if (flyRewardProxy_ && hasOpen()) flyRewardProxy_->OnClose();
  flyRewardProxy_ = std::move(proxy);
  if (flyRewardProxy_ && hasOpen()) flyRewardProxy_->OnOpen();
}

// Formats into the shared member string, since RefreshGold calls this at every step of a count-up.
void MainWindow::SetGoldText(double gold) {
  engine::Text* t = txtGold_.get();
  if (t == nullptr) return;
  ToolMgr::Instance().ACNum(goldText_, gold, true, false, 3);
  t->set_text(goldText_);
}

// Draws the state straight from the managers, because the messages only report later changes. The
// cover, back button, tip and hand all start hidden, whatever an earlier opening left behind.
void MainWindow::OnPreOpen() {
  SetGoldText(CurrencyMgr::Instance().Gold());
  RefreshGrade();
  if (engine::Image* black = imgBlack_.get()) {
    black->set_color(UiUtil::HexColor(kTransparent));
    // A fully transparent image can still catch taps, so the color alone does not free the HUD
    // below it.
    black->set_raycast_target(false);
  }
  SetActive(btnBackToShow_.get(), false);
  SetActive(tips_.get(), false);
  SetActive(hand_.hand(), false);
  EnableCountDown();
}

void MainWindow::OnOpen() {
  if (flyRewardProxy_) flyRewardProxy_->OnOpen();
}

void MainWindow::OnClose() {
  if (flyRewardProxy_) flyRewardProxy_->OnClose();
  BaseWindow::OnClose();
}

// Must stay paired with ClearMsg, which takes the same table and both hooks off again; the click
// callbacks hold a bare pointer to this window.
void MainWindow::InitMsg() {
  RegisterHandlers(kHandlers, this);
  backHook_.Add(btnBackToShow_.get(), [this] { BackToShow(); });
  carHook_.Add(btnCar_.get(), [this] { OnGoClick(); });
}

void MainWindow::ClearMsg() {
  UnregisterHandlers(kHandlers, this);
  backHook_.Remove();
  carHook_.Remove();
}

// ---- gold and grade ------------------------------------------------------------------------

void MainWindow::RefreshGrade() {
  if (engine::Text* t = txtGrade_.get()) t->set_text(std::to_string(GradeMgr::Instance().CurGrade()));
}

// Tweens a fraction from 0 to 1 rather than the gold itself, so the captured amounts stay doubles.
// Going from 100 to 300, the text shows 200 halfway through the 0.25 seconds.
void MainWindow::RefreshGold(Payload objs) {
  const double before = PayloadGet<double>(objs, 0);
  const double after = PayloadGet<double>(objs, 1);
  engine::TweenManager& tm = engine::TweenManager::global();
  // A count-up still running goes on: the newest one ends last and leaves the newest gold.
  engine::Tween step =
      tm.to([this, before, after](const float& t) { SetGoldText(ToolMgr::Lerp(before, after, t)); }, 0.f, 1.f,
            kGoldCountTime);
  step.set_ease(engine::Ease::Linear);
  mGoldSequence_ = tm.sequence().append(step);
  // The step callback writes through this window, so the sequence is tied to the life of its
  // object.
  mGoldSequence_.set_link(game_object());
}

// ---- the black cover -----------------------------------------------------------------------

void MainWindow::EnableBlack(Payload objs) {
  // One handler serves both ChangeMode and CloseBlack; the payload alone decides the direction of
  // the fade.
  const bool show = PayloadGet<bool>(objs, 0);
  // The car button goes in either direction and is not restored here; only EnableBtnCar shows it
  // again.
  if (IsActive(btnCar_.get())) SetActive(btnCar_.get(), false);
  if (show) SetActive(btnSetting_.get(), false);
  // A fade still running would write the same color as the new one, so it has to stop first.
  if (blackTweener_.is_active()) blackTweener_.kill();
  engine::Image* black = imgBlack_.get();
  if (show) {
    Send::SendMsg(SendType::DisableFlyReword);
    if (black == nullptr) {
      // Without a cover the hand-shake must still go on, or the mode change never ends.
      Send::SendMsg(SendType::ChangeCameraMode);
      SetActive(btnBackToShow_.get(), false);
      return;
    }
    black->set_raycast_target(true);  // no taps through the cover
    blackTweener_ =
        engine::tween_color(*black, UiUtil::HexColor(kOpaque), kBlackInTime).set_ease(engine::Ease::Linear);
    // The camera mode changes only once the cover is opaque, so the switch itself is not seen. The
    // back button stays until then too, but taps no longer reach it through the cover.
    blackTweener_.set_link(game_object()).on_complete([this] {
      Send::SendMsg(SendType::ChangeCameraMode);
      if (IsActive(btnBackToShow_.get())) SetActive(btnBackToShow_.get(), false);
    });
  } else {
    // Shared by the finished fade-out and the case without a cover. It reads the battle state when
    // it runs, not when the fade starts, so the buttons match the mode that is current once the
    // cover is gone.
    auto done = [this] {
      if (engine::Image* b = imgBlack_.get()) b->set_raycast_target(false);
      HudSetCameraCtrl(BattleMgr::Instance().CheckCameraCanMove());
      SetActive(btnBackToShow_.get(), BattleMgr::Instance().State() == BattleState::Map);
      // The gear only over the museum and the map: the other modes put their own close
      // buttons in that corner (the repair window's sat right under it).
      SetActive(btnSetting_.get(), BattleMgr::Instance().CheckCameraCanMove());
    };
    if (black == nullptr) {
      done();
      return;
    }
    blackTweener_ = engine::tween_color(*black, UiUtil::HexColor(kTransparent), kBlackOutTime)
                        .set_ease(engine::Ease::Linear);
    blackTweener_.set_link(game_object()).on_complete(done);
  }
}

// ---- tips ----------------------------------------------------------------------------------

void MainWindow::StopTips() {
  // An id of 0 means that no hide timer is waiting. Timer and tween are both stopped, because
  // either could still change the tip's scale.
  if (delayDisableTips_.id != 0) CoDelegator::StopRoutine(delayDisableTips_);
  delayDisableTips_ = {};
  if (tipsTweener_.is_active()) tipsTweener_.kill();
}

// Started when a tip has fully grown. A whole tip lasts about 2.5 seconds: 0.25 to grow, 2 to read
// and 0.25 to shrink. The object stays active at scale 0 afterwards.
engine::Routine MainWindow::DelayDisableTips() {
  co_await engine::WaitSeconds{kTipShowTime};
  // Cleared because the wait is over: a later StopTips must not try to stop this routine and only
  // has the shrink tween left to kill.
  delayDisableTips_ = {};
  if (engine::Transform* t = tips_.get()) tipsTweener_ = engine::scale(*t, 0.f, kTipGrowTime);
}

void MainWindow::EnableTips(Payload objs) {
  DescType type = DescType::NotMoney;
  // Senders may pass the type as a plain int or as a DescType; an empty payload goes to PayloadGet
  // with the second kind.
  if (!objs.empty() && objs[0].Is<int>())
    type = static_cast<DescType>(objs[0].Get<int>());
  else
    type = PayloadGet<DescType>(objs, 0);
  // Without this, the timer of the previous tip would shrink the new one too early.
  StopTips();
  engine::Transform* t = tips_.get();
  if (t == nullptr) return;
  if (engine::Text* text = tipsText_.get()) text->set_text(DescMgr::Instance().GetDic(type));
  // Set to zero before the object is activated, so the tip does not flash at its old size.
  t->set_local_scale(engine::Vec3(0.f));
  t->game_object().set_active(true);
  tipsTweener_ = engine::scale(*t, 1.f, kTipGrowTime).on_complete([this] {
    delayDisableTips_ = CoDelegator::StartRoutine(DelayDisableTips());
  });
}

// ---- flying coins --------------------------------------------------------------------------

void MainWindow::ShowFlyCoin(Payload objs) {
  const engine::Vec3 start = PayloadGet<engine::Vec3>(objs, 0);
  const int count = PayloadGet<int>(objs, 1);
  engine::Transform* money = imgMoney_.get();
  // Without the gold icon the coins fly to the HUD's own position.
  const engine::Vec3 end = money ? money->position() : transform().position();
  ShowFlyEffect(start, end, count, kCoinIcon);
}

void MainWindow::ShowFlyEffect(const engine::Vec3& start, const engine::Vec3& end, int count,
                               std::string_view icon) {
  // A count of zero or less spawns nothing.
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = ObjectPool::Instance().Get("ui", "imgGold", &transform(), false);
    if (coin == nullptr) {
      // Every coin comes from the same template, so one failure ends the loop instead of logging
      // once per coin.
      engine::Log::error("MainWindow: no coin template ui/imgGold");
      return;
    }
    coin->transform().set_as_last_sibling();
    // A coin from the pool may already carry its proxy; it is added only where it is absent.
    FxCoinProxy* proxy = UiUtil::AddMissingComponent<FxCoinProxy>(coin);
    proxy->SetData(icon);
    proxy->Spawn(start, end, 1.f);
  }
}

// ---- buttons and the boost countdown -------------------------------------------------------

void MainWindow::EnableBtnCar(Payload objs) { SetActive(btnCar_.get(), PayloadGet<bool>(objs, 0)); }

void MainWindow::SlideOpen() { OpenDoor(); }

void MainWindow::EnableCountDown() {
  // Visibility is read from the world each time, so the message needs no payload and OnPreOpen can
  // call this as well.
  if (engine::GameObject* b = boostCountDown_.get()) b->set_active(WorldMgr::Instance().BoostOpen());
}

void MainWindow::RefreshCountDown(Payload objs) {
  const float left = PayloadGet<float>(objs, 0);
  if (engine::Text* t = txtCountDown_.get())
    t->set_text(ToolMgr::Instance().TimeToString(static_cast<int>(std::ceil(left))));
}

void MainWindow::BackToShow() { BattleMgr::Instance().SwitchState(BattleState::Show); }

void MainWindow::OnGoClick() {
  // Hidden before the message goes out, so one showing of the button gives one request.
  SetActive(btnCar_.get(), false);
  Send::SendMsg(SendType::SetCameraToCar);
}

// ---- the warehouse door and the tutorial hand (HudHand) -----------------------------------

void MainWindow::OpenDoor() {
  // Both a finished drag and the SlideOpen message end up here. The search window is opened before
  // SetSearch is sent, so that it is there to take the target.
  Send::SendMsg(SendType::OpenDoor);
  hand_.Hide();
  WindowMgr::Instance().OpenWindow<SearchWindow>();
  if (BattleMgr::Instance().GuideRowNow().pointer == GuideTarget::WarehousePieces) HudStartPieceGuide();
  // Without a world the message still goes out, carrying a null item.
  ItemInfo* item = WorldMgr::Instance().HasWorld() ? WorldMgr::Instance().GetWareHouseItem() : nullptr;
  Send::SendMsg(SendType::SetSearch, {Arg(item)});
}

void MainWindow::SetGuide(Payload objs) { hand_.Show(PayloadGet<bool>(objs, 0)); }

void MainWindow::EnableDoorTip() { hand_.ShowDoorTip(); }

void MainWindow::GuideMove(bool isBeg, engine::Vec2 target) { hand_.Move(isBeg, target); }

// ---- the door drag -------------------------------------------------------------------------

void MainWindow::update(float dt) {
  if (flyRewardProxy_) flyRewardProxy_->Update(dt);
  hand_.Update();
  UpdateDoorDrag();
}

// Runs every frame as a small state machine: a press stores the start point, holding sends the
// door scale, and the release decides whether the door opens. The hint is updated first, also when
// the door cannot be dragged, so that it learns of that too.
void MainWindow::UpdateDoorDrag() {
  WorldMgr& world = WorldMgr::Instance();
  const bool canDrag = world.HasWorld() && world.GetCanDragDoor();
  doorHint_.Update(canDrag, SettingInfo::Instance().TapTap());
  if (!canDrag) {
    // Forgets the press, so a finger still down when the door becomes draggable again does not
    // resume an old drag.
    dragging_ = false;
    return;
  }
  const float h = static_cast<float>(engine::Input::screen_height());
  // The height is the divisor of the scale below.
  if (h <= 0.f) return;
  // Input reports y down from the top; the drag is measured upwards.
  const engine::Vec2 raw = engine::Input::pointer_position();
  // With a height of 1000, a pointer reported at 800 becomes 200, so moving up makes y grow.
  const engine::Vec2 p{raw.x, h - raw.y};
  if (engine::Input::pointer_down()) {
    firstPos_ = p;
    dragging_ = true;
  }
  // A press that began before the door could be dragged has no start point: it is ignored.
  if (!dragging_) return;
  if (engine::Input::pointer_held() || engine::Input::pointer_down()) {
    // Half a screen of upward travel takes the scale from 1 to 0. With a height of 1000, a drag
    // from 200 to 450 gives 1 - 2 * 250 / 1000 = 0.5. Moving below the start gives more than 1.
    const float scale = 1.f - 2.f * (p.y - firstPos_.y) / h;
    doorHint_.DoorScaled(scale);
    Send::SendMsg(SendType::SetDoorScale, {Arg(scale)});
    // Asked again because handlers of the message just sent can change the answer. Without this
    // exit, a release in the same frame would open the door a second time.
    if (!world.GetCanDragDoor()) {  // the view opened the door (SlideOpen) during this frame
      dragging_ = false;
      return;
    }
  }
  // Any release above the start point opens the door, however short the drag: from 200 to 201 is
  // enough.
  if (engine::Input::pointer_up()) {
    dragging_ = false;
    // Tap instead of drag: a tap that barely moved opens the door too.
    if (firstPos_.y < p.y || (TapGesture::On() && TapGesture::IsTap(firstPos_, p))) OpenDoor();
  }
}

}  // namespace curio
