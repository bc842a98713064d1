// Gold and uncollected gold: rounding, storing and announcing every write.
#include "game/economy/currency_mgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/ads/sdk_bundle.h"
#include "game/data/local_save.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"

namespace curio {

namespace {

constexpr MsgHandler<CurrencyMgr> kHandlers[] = {
    On<&CurrencyMgr::GetOffsetGold>(SendType::UpgradeLine),
};

bool CheckAmount(const char* what, double value) {
  if (std::isfinite(value)) return true;
  // An amount with no whole-gold value would poison the pot and its stored text.
  engine::Log::error(fmt::format("CurrencyMgr: refused {} = {}", what, value));
  return false;
}
}  // namespace

double CurrencyMgr::RoundToEven(double value) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  return std::nearbyint(value);
}

void CurrencyMgr::Init() {
  m_gold = LocalSave::GetMoneyAtLeastZero(GOLD, "500");
  m_offsetGold = LocalSave::GetMoneyAtLeastZero(OFFSET_GOLD, "0");
  InitMsg();
}

void CurrencyMgr::InitMsg() { RegisterHandlers(kHandlers, this); }

void CurrencyMgr::ClearMsg() { UnregisterHandlers(kHandlers, this); }

void CurrencyMgr::Clear() { ClearMsg(); }

void CurrencyMgr::SetGold(double value) {
  if (!CheckAmount("Gold", value)) return;
  const double before = m_gold;
  m_gold = RoundToEven(value);
  LocalSave::SetMoney(GOLD, value);
  Send::SendMsg(SendType::GoldChange, {Arg(before), Arg(m_gold)});
}

void CurrencyMgr::SetOffsetGold(double value) {
  if (!CheckAmount("OffsetGold", value)) return;
  m_offsetGold = RoundToEven(value);
  LocalSave::SetMoney(OFFSET_GOLD, value);
  Send::SendMsg(SendType::OffetGoldChange, {Arg(m_offsetGold), Arg(maxGold_)});
}

void CurrencyMgr::AddOffsetGold(double value) {
  // Checked here too: min() against a NaN sum would hand out the whole cap.
  if (!CheckAmount("OffsetGold gain", value)) return;
  SetOffsetGold(std::min(maxGold_, m_offsetGold + value));
}

void CurrencyMgr::Collect() {
  SetGold(m_gold + m_offsetGold);
  SetOffsetGold(0.0);
  SDKBundle::TrackCustomEvent("CollectMoney");
  Send::SendMsg(SendType::ResetIncomeTimer);
}

void CurrencyMgr::GetOffsetGold(Payload) { Collect(); }

void CurrencyMgr::RefreshMaxGold(int level) {
  maxGold_ = level == 0 ? 0.0 : BASE_MAX_GOLD + static_cast<double>(level - 1) * MAX_GOLD_ADD;
}

}  // namespace curio
