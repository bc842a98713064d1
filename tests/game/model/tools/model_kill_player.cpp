// Plays a repair, a merge and a search (and puts a copy on display, lists a sundry and counts
// some income time) on an SQLite store, one frame each, then says "READY" and waits to be
// killed: the game's normal end on a phone, with no quit hook.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/res/resources.h"
#include "engine/routine/routine_runner.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/currency_mgr.h"
#include "game/frame/send.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/model_startup.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"

namespace {

engine::SqlitePrefsStore* g_store = nullptr;

// The end of a frame: routines, then the store's commit, waited for until it is on disk.
bool EndFrame(float dt) {
  engine::RoutineRunner::global().resume(dt);
  g_store->commit();
  for (int i = 0; g_store->has_pending() && i < 2000; ++i) {
    ::usleep(1000);
    g_store->commit();
  }
  return !g_store->has_pending() && g_store->failing_commits() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace curio;
  if (argc < 3) {
    std::fprintf(stderr, "usage: model_kill_player DB CONTENT_DIR\n");
    return 2;
  }
  engine::Resources::set_root(argv[2]);
  engine::UtcClock::set_fixed_ms(1767225600000);
  engine::Random::seed(7);
  engine::SqlitePrefsOptions options;
  options.checkpoint = engine::SqlitePrefsOptions::Checkpoint::Manual;
  auto store = engine::SqlitePrefsStore::open(argv[1], options);
  if (!store) return 3;
  g_store = store.get();
  engine::PrefsStore::set_current(std::move(store));

  LoadModelTables();
  InitModelLogic();
  if (!EndFrame(0.f)) return 4;

  ItemInfo& bowl = *ItemMgr::Instance().GetInfoByIndex(101);
  // Pieces for two repairs.
  for (int n = 0; n < 2; ++n)
    for (int slot = 0; slot < static_cast<int>(bowl.PieceCountList().size()); ++slot)
      bowl.AddPiece(true, slot);
  if (!EndFrame(1.f / 60)) return 4;
  bowl.AddItem();  // repair
  if (!EndFrame(1.f / 60)) return 4;
  bowl.AddItem();
  if (!EndFrame(1.f / 60)) return 4;
  bowl.LevelUp(1, false);  // merge: two level-1 copies into one of level 2
  if (!EndFrame(1.f / 60)) return 4;
  // A search of square 0, as its button makes it.
  CurrencyMgr& currency = CurrencyMgr::Instance();
  WorldInfo& world = WorldMgr::Instance().worldInfo();
  currency.SetGold(currency.Gold() - world.mapInfo().GetSearchPrice(0));
  world.mapInfo().Search(0);
  BattleMgr::Instance().SwitchState(BattleState::Search);
  Send::SendMsg(SendType::SetWareHouse, {Arg(0)});
  Send::SendMsg(SendType::GetSundries, {Arg(true), Arg("GiltFrame")});
  Send::SendMsg(SendType::GetSundries, {Arg(true), Arg("GiltFrame")});
  if (!EndFrame(1.f / 60)) return 4;
  BattleMgr::Instance().SwitchState(BattleState::Show);
  // The merged copy on display, the sundries listed.
  bowl.SetShow(2);
  AreaMgr::Instance().SetShow(&bowl);
  SundriesItemInfo& frame = *SundriesMgr::Instance().GetInfoByName("GiltFrame");
  frame.SetOnSell(true);
  Send::SendMsg(SendType::RefreshSellDic, {Arg(&frame), Arg(55.0)});
  if (!EndFrame(1.f / 60)) return 4;
  // Three and a half seconds of income time.
  for (int f = 0; f < 14; ++f) {
    WorldMgr::Instance().Tick(0.25f);
    BoostMgr::Instance().Tick(0.25f);
    if (!EndFrame(0.25f)) return 4;
  }

  std::fputs("READY\n", stdout);
  std::fflush(stdout);
  for (;;) ::pause();
}
