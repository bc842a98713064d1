// The rules' share of start-up, in the order the managers depend on each other.
#include "game/model/model_startup.h"

#include "game/data/ref_data_mgr.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/economy/offline_mgr.h"
#include "game/economy/offline_report.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"

namespace curio {

void LoadModelTables() { RefDataMgr::Instance().InitBasic(); }

void InitModelLogic(void (*after_grade)()) {
  GradeMgr::Instance().Init();
  if (after_grade) after_grade();
  // Before the world model, so it reads the pot before the offline gain is credited.
  OfflineReport::Instance().Init();
  SundriesMgr::Instance().Init();
  BoostMgr::Instance().Init();
  BattleMgr::Instance().Init();
  ItemMgr::Instance().InitList();
  ItemMgr::Instance().InitMsg();
  AreaMgr::Instance().Init();
  // Before the currency: the ticket line sets the gold cap that the stored pots are read under.
  WorldMgr::Instance().Init();
  CurrencyMgr::Instance().Init();
  // Last: raises OfflineTimeGain, which the world manager handles.
  OfflineMgr::Instance().Init();
}

void TickModel(float dt) {
  WorldMgr::Instance().Tick(dt);
  BoostMgr::Instance().Tick(dt);
}

}  // namespace curio
