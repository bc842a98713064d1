// The sell room's market. The listings are written whenever they change (and again on
// SaveGame), so a game killed in the background keeps what the player put up for sale.
#include "game/model/sell_info.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/local_save.h"
#include "game/economy/currency_mgr.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/sundries_item_info.h"
#include "game/model/sundries_mgr.h"

namespace curio {

// Turns listed stacks into money through a timed dice roll. The constructor restores listings and
// proceeds, RefreshSellDic adds or reprices a listing, and Tick gathers museum time until
// CheckSell rolls each stack against SaleChance. A sold stack's asking price joins the proceeds,
// which wait for CollectSellPrice to turn them into gold. canCountSell_ follows whether sellDic_
// holds anything and gates Tick. Listings point at objects owned by SundriesMgr, so rebuilding its
// list would leave them dangling.
SellInfo::SellInfo() {
  for (const SaleEntry& entry : LocalSave::GetSaleList(SELL_DATA)) {
    SundriesItemInfo* info = SundriesMgr::Instance().GetInfoById(entry.index);
    if (info == nullptr) {
      engine::Log::error(fmt::format("{}: no sundry {}, listing dropped", SELL_DATA, entry.index));
      continue;
    }
    auto it =
        std::find_if(sellDic_.begin(), sellDic_.end(), [&](const Listing& l) { return l.info == info; });
    if (it != sellDic_.end()) {
      engine::Log::error(
          fmt::format("{}: sundry {} listed twice, keeping the last price", SELL_DATA, entry.index));
      it->price = entry.price;
      continue;
    }
    sellDic_.push_back({info, entry.price});
  }
  m_sellPrice = LocalSave::GetMoneyAtLeastZero(SELL_PRICE, "0");
  canCountSell_ = !sellDic_.empty();
  sellDic_.reserve(MAX_SELL);
  saveScratch_.reserve(MAX_SELL);
}

void SellInfo::SaveData() {
  saveScratch_.clear();
  for (const Listing& l : sellDic_) saveScratch_.push_back({l.info->Index(), l.price});
  LocalSave::SetSaleList(SELL_DATA, saveScratch_);
}

void SellInfo::RefreshSellDic(SundriesItemInfo* info, double price) {
  if (info == nullptr) {
    engine::Log::error("RefreshSellDic: no sundry kind");
    return;
  }
  // A NaN would slip through the clamp in SaleChance and make its conversion to int undefined; an
  // infinite price would spoil the proceeds.
  if (!std::isfinite(price)) {
    engine::Log::error(fmt::format("RefreshSellDic: {} is no price", price));
    return;
  }
  auto it = std::find_if(sellDic_.begin(), sellDic_.end(), [&](const Listing& l) { return l.info == info; });
  if (it != sellDic_.end()) {
    it->price = price;
    SaveData();
  } else {
    sellDic_.push_back({info, price});
    SaveData();
    Send::SendMsg(SendType::SelectSundries, {Arg(false), Arg(nullptr)});
    Send::SendMsg(SendType::RefreshSellEnable);
  }
  canCountSell_ = !sellDic_.empty();
}

double SellInfo::GetInfoPrice(const SundriesItemInfo* info) const {
  for (const Listing& l : sellDic_)
    if (l.info == info) return l.price;
  return 0.0;
}

bool SellInfo::CheckCanSell() const { return static_cast<int>(sellDic_.size()) < MAX_SELL; }

void SellInfo::SetSellPrice(double value) {
  m_sellPrice = value;
  // Subscribers run after the member is set, so SellPrice() already gives them the new value.
  priceChange.Invoke();
  LocalSave::SetMoney(SELL_PRICE, value);
}

void SellInfo::CollectSellPrice() {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.SetGold(currency.Gold() + m_sellPrice);
  SetSellPrice(0.0);
}

void SellInfo::Tick(float dt) {
  // Leaving the museum pauses the timer without clearing it: 100 s gathered before leaving means
  // 80 s remain on return.
  if (!canCountSell_ || BattleMgr::Instance().State() != BattleState::Show) return;
  timer_ += dt;
  if (timer_ >= sellDuartion_) {
    timer_ = 0.f;
    CheckSell();
  }
}

int SellInfo::SaleChance(double baseValue, double price, int units) {
  if (units <= 0) return 0;  // nothing in stock sells
  // The premium is spread over the units. Ten units worth 100 in total, asked at 120, give a
  // premium of 2 and a chance of 80 - 2 x 2 = 76; asked at 70, the premium is -3 and the chance
  // 86.
  const double premium = (price - baseValue) / static_cast<double>(units);
  // Clamped before the conversion, so a huge premium cannot overflow the int.
  const double p = std::clamp(std::trunc(DEFAULT_PERCENT - CHANGE_PERCENT_ADD * premium),
                              static_cast<double>(MIN_PERCENT), static_cast<double>(MAX_PERCENT));
  return static_cast<int>(p);
}

void SellInfo::DropEmptyListings() {
  std::erase_if(sellDic_, [](const Listing& l) {
    if (l.info->SundriesCount() > 0) return false;
    // The flag is saved on every set, so it is written only when it has to change.
    if (l.info->OnSell()) l.info->SetOnSell(false);
    return true;
  });
}

void SellInfo::CheckSell() {
  const std::size_t before = sellDic_.size();
  // A stack that has run out has nothing to sell (and no premium per unit to compute).
  DropEmptyListings();
  bool changed = sellDic_.size() != before;
  for (std::size_t i = 0; i < sellDic_.size();) {
    // A copy, because the price and the sundry are still needed while the vector entry is being
    // erased.
    Listing listing = sellDic_[i];
    SundriesItemInfo& info = *listing.info;
    const int chance = SaleChance(info.GetSellPrice(), listing.price, info.SundriesCount());
    const int roll = engine::Random::range(0, 101);
    // The roll runs from 0 to 100 and a roll equal to the chance still sells.
    if (roll > chance) {
      ++i;
      continue;
    }
    SetSellPrice(m_sellPrice + listing.price);
    info.Sell();
    info.SetOnSell(false);
    // The next listing moves into slot i, so i stays put; advancing here would skip that listing's
    // roll.
    sellDic_.erase(sellDic_.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
    Send::SendMsg(SendType::ResetPrice, {Arg(&info)});
  }
  DropEmptyListings();
  canCountSell_ = !sellDic_.empty();
  if (sellDic_.empty()) timer_ = 0.f;
  // One write covers all removals of this check, whether sold or run out.
  if (changed || sellDic_.size() != before) SaveData();
}

}  // namespace curio
