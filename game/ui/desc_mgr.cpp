// Tip texts by kind.
#include "game/ui/desc_mgr.h"

#include "engine/core/log.h"

namespace curio {

void DescMgr::InitDic() {
  descDic_[DescType::NotMoney] = "Not Enough Money!";
  descDic_[DescType::NotFragment] = "Not Enough Fragment!";
  descDic_[DescType::HaveHigher] = "This Item Of Same or Higher Level Have been Showed!";
}

const std::string& DescMgr::GetDic(DescType type) const {
  static const std::string kNone;
  auto it = descDic_.find(type);
  if (it == descDic_.end()) {
    engine::Log::error("DescMgr: no tip text for kind " + std::to_string(static_cast<int>(type)));
    return kNone;
  }
  return it->second;
}

}  // namespace curio
