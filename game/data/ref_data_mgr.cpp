// Start-up loading of the reference tables.
#include "game/data/ref_data_mgr.h"

#include <vector>

#include "game/data/ref_area.h"
#include "game/data/ref_boost.h"
#include "game/data/ref_item.h"
#include "game/data/ref_shop.h"
#include "game/data/ref_sign.h"
#include "game/data/ref_sundries.h"
#include "game/data/ref_task.h"
#include "game/data/ref_units.h"
#include "game/frame/co_delegator.h"

namespace curio {

// Fills the record caches of the tables this game uses, one LoadGeneric call per table, and offers
// a routine for further loaders. With its list of loaders empty, Init only logs its two lines. The
// test reset also clears the RefSign and RefTask caches, which InitBasic does not fill.
void RefDataMgr::InitBasic() {
  LoadGeneric(RefShop::cacheMap);
  LoadGeneric(RefBoost::cacheMap);
  LoadGeneric(RefUnits::cacheMap);
  LoadGeneric(RefItem::cacheMap);
  LoadGeneric(RefSundries::cacheMap);
  LoadGeneric(RefArea::cacheMap);
}

engine::Routine RefDataMgr::Init() {
  engine::Log::info("RefDataMgr Init Start!!!");
  std::vector<engine::Routine> loaders;  // further loading routines; this game has none
  for (engine::Routine& r : loaders) {
    // Moves the routine out of the vector, so its slot is spent; the wait below needs only the
    // handle's id.
    const engine::RoutineHandle h = CoDelegator::StartRoutine(std::move(r), "RefDataMgr");
    co_await engine::WaitRoutine{h.id};
  }
  engine::Log::info("RefDataMgr Init End!!!");
}

void RefDataMgr::ClearAllCachesForTests() {
  RefShop::cacheMap.Clear();
  RefBoost::cacheMap.Clear();
  RefUnits::cacheMap.Clear();
  RefItem::cacheMap.Clear();
  RefSundries::cacheMap.Clear();
  RefArea::cacheMap.Clear();
  RefSign::cacheMap.Clear();
  RefTask::cacheMap.Clear();
}

}  // namespace curio
