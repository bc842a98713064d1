// The world model's save, per-frame step and offline earnings.
#include "game/model/world_info.h"

#include "game/economy/boost_mgr.h"
#include "game/economy/currency_mgr.h"

namespace curio {

void WorldInfo::SaveData() {
  mapInfo_.Save();
  showRoomInfo_.Save();
  sellInfo_.SaveData();
}

void WorldInfo::Tick(float dt) {
  wareHouseInfo_.Tick(dt);
  showRoomInfo_.Tick(dt);
  sellInfo_.Tick(dt);
}

// Needs at least one whole second and a positive income; otherwise neither the gold nor the
// countdown changes. An income of 2 over 60 seconds with a total multiplier of 3 adds 2 x 60 x 3 =
// 360.
void WorldInfo::OffTimeGain(std::int64_t offTime) {
  const double income = showRoomInfo_.SecondIncome();
  if (offTime < 1 || income <= 0.0) return;
  AddCoin(income * static_cast<double>(offTime));
  showRoomInfo_.DecreaseIncomeTimer(offTime);
}

void WorldInfo::AddCoin(double gain) {
  CurrencyMgr::Instance().AddOffsetGold(static_cast<double>(BoostMgr::Instance().GetTotalMul()) * gain);
}

}  // namespace curio
