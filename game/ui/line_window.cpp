// Line window: follows the gold and the countdown while open, pays for the next level, and
// moves the tutorial on from the ticket line to the sell room.
#include "game/ui/line_window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_table.h"
#include "game/data/text_mgr.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/show_room_info.h"
#include "game/model/world_mgr.h"
#include "game/ui/desc_mgr.h"

namespace curio {
namespace {

constexpr const char* kDialog = "DialogWindow";

// Skips the write when the label already shows this text, since Refresh runs on every gold change
// and often produces the same strings.
void SetText(engine::Text* t, std::string_view s) {
  if (t != nullptr && t->text() != s) t->set_text(s);
}

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<LineWindow> kHandlers[] = {
    On<&LineWindow::Refresh>(SendType::GoldChange),
    On<&LineWindow::Refresh>(SendType::RefreshLineWindow),
    On<&LineWindow::RefreshTime>(SendType::RefreshTime),
    On<&LineWindow::OffetGoldChange>(SendType::OffetGoldChange),
};

}  // namespace

void LineWindow::InitCtrl() {
  root_ = Control<engine::Transform>("Root");
  btnClose_ = Control<engine::Button>("Root/BG/btnClose");
  sldGoldPercent_ = Control<engine::Slider>("Root/BG/Income/sldPercent");
  txtGoldAdd_ = Control<engine::Text>("Root/BG/Income/txtAdd");
  txtGoldPercent_ = Control<engine::Text>("Root/BG/Income/txtPercent");
  btnUpgrade_ = Control<engine::Button>("Root/BG/btnUpgrade");
  // Same object as btnUpgrade_: the button takes the click, the image gets the sprite that tells
  // whether the price can be paid.
  imgUpgrade_ = Control<engine::Image>("Root/BG/btnUpgrade");
  sldTimePercent_ = Control<engine::Slider>("Root/BG/Time/sldPercent");
  txtTimeAdd_ = Control<engine::Text>("Root/BG/Time/txtAdd");
  txtTime_ = Control<engine::Text>("Root/BG/Time/txtTime");
  txtSecondInocme_ = Control<engine::Text>("Root/BG/txtSecondIncome");
  txtLevel_ = Control<engine::Text>("Root/BG/txtLevel");
  txtPrice_ = Control<engine::Text>("Root/BG/btnUpgrade/txtPrice");
  // These buffers are reused for every number shown, and reserving them once avoids regrowing them
  // on frequent updates.
  goldText_.reserve(32);
  capText_.reserve(32);
  scratch_.reserve(64);
}

// A closing pop may still be running when the window is opened again. Left alone it would end in
// BaseWindow::OnClose and close the reopened window, so it is stopped before the contents are
// filled.
void LineWindow::OnPreOpen() {
  StopPop();
  Refresh();
}

void LineWindow::OnOpen() {
  StopPop();
  engine::Transform& t = transform();
  t.set_local_scale(engine::Vec3(0.f));
  popTween_ = engine::scale(t, 1.f, kPopTime).set_ease(engine::Ease::Linear).set_unscaled(true);
}

// The base class's close is put off until the shrink has finished, so the window is still open in
// its eyes for kPopTime after this returns.
void LineWindow::OnClose() {
  StopPop();
  popTween_ = engine::scale(transform(), 0.f, kPopTime).set_ease(engine::Ease::Linear).set_unscaled(true);
  popTween_.on_complete([this] {
    popTween_ = {};
    // The next opening starts from a full-size window for its own pop.
    transform().set_local_scale(engine::Vec3(1.f));
    BaseWindow::OnClose();
  });
}

void LineWindow::StopPop() {
  if (popTween_.is_active()) popTween_.kill();
  popTween_ = {};
}

// ClearMsg must undo exactly this: the same kHandlers table and both button hooks. A handler added
// to the table is covered on both sides.
void LineWindow::InitMsg() {
  RegisterHandlers(kHandlers, this);
  closeHook_.Add(btnClose_.get(), [this] { OnCloseClick(); });
  upgradeHook_.Add(btnUpgrade_.get(), [this] { TryUpgrade(); });
}

void LineWindow::ClearMsg() {
  UnregisterHandlers(kHandlers, this);
  closeHook_.Remove();
  upgradeHook_.Remove();
}

// Two buffers are needed because both numbers go into one string. The bar is the plain ratio: 250
// of 1000 gives 0.25, and a cap of zero gives an empty bar instead of a division by zero.
// Overwrites goldText_, so callers must not expect their own text to survive in it.
void LineWindow::SetGold(double offsetGold, double maxGold) {
  const ToolMgr& tool = ToolMgr::Instance();
  tool.ACNum(goldText_, offsetGold, true, false, 3);
  tool.ACNum(capText_, maxGold, true, false, 3);
  scratch_.assign(goldText_).append(" / ").append(capText_);
  SetText(txtGoldPercent_.get(), scratch_);
  if (engine::Slider* s = sldGoldPercent_.get())
    s->set_value_without_notify(maxGold > 0.0 ? static_cast<float>(offsetGold / maxGold) : 0.f);
}

// The label is rebuilt only when the whole second changes, while the bar moves on every call:
// going from 12.7 to 12.3 seconds left, the countdown keeps showing 13 and only the bar shrinks.
void LineWindow::SetTime(int seconds, float fraction) {
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    SetText(txtTime_.get(), ToolMgr::Instance().TimeToString(seconds));
  }
  if (engine::Slider* s = sldTimePercent_.get()) s->set_value_without_notify(fraction);
}

// Rebuilds the whole window from the managers' current state, so it can serve both the opening and
// the messages that carry no values of use here.
void LineWindow::Refresh() {
  WorldMgr& world = WorldMgr::Instance();
  const ToolMgr& tool = ToolMgr::Instance();
  CurrencyMgr& currency = CurrencyMgr::Instance();
  const int level = world.GetLevel();
  // The level label depends on the level and on the loaded texts, so a new text table generation
  // rebuilds it even when the level stays the same.
  if (level != shownLevel_ || engine::TextTable::generation() != shownTexts_) {
    shownLevel_ = level;
    shownTexts_ = engine::TextTable::generation();
    SetText(txtLevel_.get(), TextMgr::Format("line.level", level));
  }

  tool.ACNum(goldText_, kGoldAdd, true, false, 3);
  scratch_.assign("+").append(goldText_);
  SetText(txtGoldAdd_.get(), scratch_);
  SetGold(currency.OffsetGold(), currency.maxGold());

  scratch_.assign("+").append(tool.TimeToString(kTimeAdd));
  SetText(txtTimeAdd_.get(), scratch_);
  const ShowRoomInfo* line = world.GetShowRoomInfo();
  const float maxTime = line ? line->maxIncomeTime() : 0.f;
  // Time left is the cap minus the time already counted: with a cap of 3600 and a timer at 600,
  // 3000 seconds remain and the bar stands at about 0.83. Without a line all of these are zero.
  const float left = line ? maxTime - line->IncomeTimer() : 0.f;
  // On opening the seconds left are rounded down; the running countdown rounds them up.
  shownSeconds_ = -1;
  // The seconds passed are never below 0, so they always differ from the -1 set just before and
  // the label is written. With 59.4 seconds left this shows 59, where RefreshTime would show 60.
  SetTime(std::max(0, static_cast<int>(std::floor(left))), maxTime > 0.f ? left / maxTime : 0.f);

  tool.ACNum(goldText_, line ? line->SecondIncome() : 0.0, true, true, 3);
  scratch_.assign(goldText_).append("/s");
  SetText(txtSecondInocme_.get(), scratch_);

  const double price = world.GetPrice();
  tool.ACNum(goldText_, price, false, false, 3);
  SetText(txtPrice_.get(), goldText_);
  // Gold equal to the price counts as enough, as in TryUpgrade; the two tests must agree or the
  // button would promise something the click refuses.
  const char* sprite = currency.Gold() >= price ? kCanBuySprite : kCannotBuySprite;
  if (upgradeSprite_ != sprite) {
    upgradeSprite_ = sprite;
    UiUtil::SetSprite(imgUpgrade_.get(), sprite, "UI");
  }
}

// The payload holds two floats in this order: seconds left, then the bar's fraction, already
// divided by the sender.
void LineWindow::RefreshTime(Payload objs) {
  const float left = PayloadGet<float>(objs, 0);
  const float fraction = PayloadGet<float>(objs, 1);
  SetTime(std::max(0, static_cast<int>(std::ceil(left))), fraction);
}

void LineWindow::OffetGoldChange(Payload objs) {
  SetGold(PayloadGet<double>(objs, 0), PayloadGet<double>(objs, 1));
}

// Price and gold are read again at the click, not taken from what the window last showed.
void LineWindow::TryUpgrade() {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  const double price = WorldMgr::Instance().GetPrice();
  // A line without a level has no price: there is nothing to buy.
  if (price > 0.0 && price <= currency.Gold()) {
    // The price is taken before UpgradeLine is sent, since the upgrade may change what GetPrice
    // returns; handlers of that message already see the reduced gold.
    currency.SetGold(currency.Gold() - price);
    Send::SendMsg(SendType::UpgradeLine);
  } else {
    if (price > 0.0)
      LogNoGold("upgrade the ticket line", price, currency.Gold());
    else
      LogRefused("upgrade the ticket line", "the line has no price to pay");
    // Both refusals show the player the same tip; only the log tells a missing price from missing
    // gold.
    Send::SendMsg(SendType::EnableTips, {DescType::NotMoney});
  }
}

// Closing happens in every case. The tutorial part runs only if AdvanceGuideFrom accepts the move
// from CloseLine, so an ordinary close ends there. The dialog is opened before either message goes
// out; then the camera goes to the sell room if the shop step is allowed, else the SellRoom row's
// entry dialog is requested.
void LineWindow::OnCloseClick() {
  CloseWindow();
  BattleMgr& battle = BattleMgr::Instance();
  if (!battle.AdvanceGuideFrom(GuideStep::CloseLine)) return;
  WindowMgr::Instance().OpenWindow(kDialog);
  if (battle.CanGuideShop())
    Send::SendMsg(SendType::SetCameraToSell);
  else
    Send::SendMsg(SendType::SetDesc, {GuideRow(GuideStep::SellRoom).entryDialog});
}

}  // namespace curio
