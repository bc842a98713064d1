// What the economy needs to ask the world model without including it: the model installs
// these at its Init. Until then they answer neutral values (no income, no mode).
#pragma once

namespace curio {

struct EconomyHooks {
  // WorldMgr.GetIncome(): income per second.
  double (*income_per_second)() = nullptr;
  // WorldMgr.GetInocmeTime(out incomeTime): seconds left in the income period.
  float (*income_time_left)() = nullptr;
  // BattleMgr.State == Show.
  bool (*in_museum)() = nullptr;
};

EconomyHooks& GetEconomyHooks();

}  // namespace curio
