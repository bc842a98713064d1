/*
 * Measures how much gold the time away put into the uncollected pot, by comparing the pot before
 * and after the credit. A gain message that passes the checks notes the pot and the frame number;
 * the next pot message closes the measurement, and counts only if it comes in that same frame. A
 * positive result then waits until it is taken.
 */
#include "game/economy/offline_report.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/offline_mgr.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"

namespace curio {
namespace {

constexpr MsgHandler<OfflineReport> kHandlers[] = {
    On<&OfflineReport::OnGainBefore>(SendType::OfflineTimeGain),
    On<&OfflineReport::OnPotChange>(SendType::OffetGoldChange),
};

}  // namespace

void OfflineReport::Init() {
  // Removes earlier registrations, so a repeated Init does not register the handlers twice.
  Clear();
  RegisterHandlers(kHandlers, this);
  registered_ = true;
}

void OfflineReport::Clear() {
  if (!registered_) return;
  UnregisterHandlers(kHandlers, this);
  registered_ = false;
  pending_ = measuring_ = false;
}

void OfflineReport::OnGainBefore(Payload objs) {
  // Drops a measurement left open by an earlier gain, even when one of the checks below returns
  // early.
  measuring_ = false;
  const std::int64_t counted = objs.empty() ? 0 : PayloadGet<std::int64_t>(objs, 0);
  const std::int64_t away = OfflineMgr::Instance().LastAway();
  if (away < 0) {
    engine::Log::warning(
        fmt::format("OfflineReport: the clock went back {} s since the last visit; "
                    "nothing paid, no welcome back",
                    -away));
    return;
  }
  if (away > kMaxAway) {
    engine::Log::warning(
        fmt::format("OfflineReport: the clock jumped {} days ahead; paid at most the "
                    "income countdown ({} s), no welcome back",
                    away / 86400, counted));
    return;
  }
  if (away < kMinAway || counted <= 0) return;
  const auto income = GetEconomyHooks().income_per_second;
  if (income == nullptr || !(income() > 0.0)) return;  // nothing on show: nothing earned
  last_ = OfflineGain{away, counted, 0.0, false};
  potBefore_ = CurrencyMgr::Instance().OffsetGold();
  // The world credits the gain next, in this same delivery and frame.
  measuring_ = true;
  measureFrame_ = engine::Time::frame_count();
}

void OfflineReport::OnPotChange(Payload objs) {
  if (!measuring_) return;
  // A pot message in a later frame has some other cause, so it ends the measurement without a
  // result.
  if (engine::Time::frame_count() != measureFrame_) {  // the credit never came
    measuring_ = false;
    return;
  }
  measuring_ = false;
  const double after = objs.empty() ? potBefore_ : PayloadGet<double>(objs, 0);
  const double cap = objs.size() > 1 ? PayloadGet<double>(objs, 1) : CurrencyMgr::Instance().maxGold();
  // Only what fitted under the cap counts: a pot of 4800 with a cap of 5000 and a gain of 900 ends
  // at 5000, so 200 is earned and the pot is full.
  last_.earned = after > potBefore_ ? after - potBefore_ : 0.0;
  last_.potFull = after >= cap;
  pending_ = last_.earned > 0.0;
  if (pending_)
    engine::Log::info(fmt::format("OfflineReport: away {} s, {} s counted, {} gold earned{}", last_.away,
                                  last_.counted, last_.earned, last_.potFull ? ", pot full" : ""));
}

// Only the pending flag is cleared; Last() still answers the same gain afterwards.
OfflineGain OfflineReport::Take() {
  pending_ = false;
  return last_;
}

}  // namespace curio
