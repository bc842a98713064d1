// One sundry kind's stock and on-sale flag, both stored the moment they change.
#include "game/model/sundries_item_info.h"

#include <limits>

#include "game/data/local_save.h"
#include "game/data/ref_sundries.h"
#include "game/data/save_key.h"

namespace curio {

// Keeps one kind's count and flag in memory and mirrors each change to the store under keys built
// from the kind's name. The table row is held by pointer, so it must outlive this object.
SundriesItemInfo::SundriesItemInfo(const RefSundries& ref)
    : refSundries_(&ref),
      countKey_(SaveKey::ForName(SUNDURIES_COUNT, ref.Name)),
      onSellKey_(SaveKey::ForName(ON_SELL, ref.Name)) {
  m_sundriesCount = LocalSave::GetIntIn(countKey_, 0, 0, std::numeric_limits<int>::max());
  m_onSell = LocalSave::GetBool(onSellKey_, false);
}

int SundriesItemInfo::Index() const { return refSundries_->Index; }
const std::string& SundriesItemInfo::Name() const { return refSundries_->Name; }

void SundriesItemInfo::SetSundriesCount(int value) {
  m_sundriesCount = value;
  LocalSave::SetInt(countKey_, value);
}

void SundriesItemInfo::SetOnSell(bool value) {
  m_onSell = value;
  LocalSave::SetBool(onSellKey_, value);
}

double SundriesItemInfo::GetSellPrice() const {
  // Widened before multiplying: a price of 2,000,000 times 2,000 units is 4,000,000,000, beyond a
  // 32-bit int.
  return static_cast<double>(static_cast<long long>(refSundries_->Price) * m_sundriesCount);
}

}  // namespace curio
