// Boost item stock of one record.
#include "game/economy/boost_info.h"

#include <limits>

#include "engine/core/log.h"
#include "game/data/local_save.h"
#include "game/data/ref_boost.h"
#include "game/data/save_key.h"
#include "game/economy/boost_mgr.h"

namespace curio {

BoostInfo::BoostInfo(const RefBoost& ref)
    : refBoost_(&ref), index_(ref.Index), key_(SaveKey::BoostBackpack(ref.Index)) {
  // The value goes straight into the field, since SetBoostBackpack would store again what was just
  // read.
  m_boostBackpack = LocalSave::GetIntIn(key_, 0, 0, std::numeric_limits<int>::max());
}

void BoostInfo::SetBoostBackpack(int value) {
  m_boostBackpack = value;
  LocalSave::SetInt(key_, value);
}

void BoostInfo::Use(int count) {
  if (m_boostBackpack < count) {
    engine::Log::error("Not much boost_" + std::to_string(index_));
    return;
  }
  // The reduced stock is stored before the timer starts. The time goes to the timer of the
  // record's kind, so records of the same kind all extend one shared timer.
  SetBoostBackpack(m_boostBackpack - count);
  BoostMgr::Instance().AddTime(refBoost_->BoostType, refBoost_->Time);
}

void BoostInfo::Add(bool) { SetBoostBackpack(m_boostBackpack + 1); }

}  // namespace curio
