// Loads the reference tables at start-up.
#pragma once

#include "engine/routine/routine.h"
#include "game/data/base_ref_data_mgr.h"

namespace curio {

class RefDataMgr final : public BaseRefDataMgr<RefDataMgr> {
 public:
  // Loads shop, boost, units, item, sundries and area, in this order, into the caches of
  // RefShop, RefBoost, RefUnits, RefItem, RefSundries and RefArea.
  void InitBasic();
  // A routine that logs "RefDataMgr Init Start!!!", runs the further loading routines (none in
  // this game) one after another and logs "RefDataMgr Init End!!!".
  engine::Routine Init();

  // Test only: empties every record cache (RefSign and RefTask included).
  static void ClearAllCachesForTests();

 private:
  friend class Singleton<RefDataMgr>;
  RefDataMgr() = default;
};

}  // namespace curio
