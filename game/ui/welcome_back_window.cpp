/*
 * Shows what was earned during an absence and turns one click into flying coins and a collected
 * pot. WelcomeBackTrigger polls OfflineReport each frame, opens the window and passes the taken
 * gain to SetGain, which writes the texts. The window must be open first, because SetGain skips
 * controls that haven't been found.
 */
#include "game/ui/welcome_back_window.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/text_mgr.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/send.h"

namespace curio {
namespace {

// Clamped before the cast so the value fits a 32-bit int: -5 becomes 0 and 3,000,000,000 becomes
// 2,000,000,000.
int Seconds(std::int64_t s) { return static_cast<int>(std::clamp<std::int64_t>(s, 0, 2'000'000'000)); }

}  // namespace

void WelcomeBackWindow::InitCtrl() {
  away_ = Control<engine::Text>("Root/BG/Away");
  amount_ = Control<engine::Text>("Root/BG/Amount/Text");
  amountAt_ = Control<engine::Transform>("Root/BG/Amount");
  reason_ = Control<engine::Text>("Root/BG/Reason");
  btnCollect_ = Control<engine::Button>("Root/BG/btnCollect");
}

void WelcomeBackWindow::InitMsg() {
  collectHook_.Add(btnCollect_.get(), [this] { OnCollectClick(); });
}

void WelcomeBackWindow::ClearMsg() { collectHook_.Remove(); }

void WelcomeBackWindow::SetGain(const OfflineGain& gain) {
  gain_ = gain;
  const ToolMgr& tool = ToolMgr::Instance();
  if (engine::Text* t = away_.get())
    t->set_text(TextMgr::Format("welcome.away", tool.TimeToString(Seconds(gain.away))));
  if (engine::Text* t = amount_.get()) t->set_text(tool.ACNum(gain.earned, true, false, 3));
  std::string reason;
  // Away for 36,000 s with 7,200 s counted gives the capped line with the shorter time; equal
  // times give the full one. The ticket desk line is added below either.
  if (gain.counted < gain.away)
    reason = TextMgr::Format("welcome.capped", tool.TimeToString(Seconds(gain.counted)));
  else
    reason = TextMgr::Get("welcome.full");
  if (gain.potFull) reason += "\n" + TextMgr::Get("welcome.pot_full");
  if (engine::Text* t = reason_.get()) t->set_text(reason);
}

void WelcomeBackWindow::OnCollectClick() {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  // With nothing in the pot, the click just closes the window, without coins.
  if (currency.OffsetGold() > 0.0) {
    engine::Transform* at = amountAt_.get();
    const engine::Vec3 from = at ? at->position() : engine::Vec3(0.f);
    Send::SendMsg(SendType::ShowFlyCoin, {Arg(engine::Vec3(from.x, from.y, 0.f)), Arg(kFlyCoins)});
    currency.Collect();
  }
  CloseWindow();
}

void WelcomeBackTrigger::update(float) {
  if (!OfflineReport::HasInstance() || !OfflineReport::Instance().Pending()) return;
  WindowMgr::Instance().OpenWindow<WelcomeBackWindow>();
  // The gain is taken only once a window exists to show it. If opening fails, it stays with the
  // report for a later frame.
  if (WelcomeBackWindow* w = WelcomeBackWindow::Instance()) w->SetGain(OfflineReport::Instance().Take());
}

}  // namespace curio
