// Tip texts by kind.
#include "game/ui/desc_mgr.h"

#include "engine/core/log.h"
#include "game/data/text_mgr.h"

namespace curio {

// Links tip kinds to text ids; GetDic looks the text up at each call, so InitDic must run first.
void DescMgr::InitDic() {
  descDic_[DescType::NotMoney] = "tip.not_money";
  descDic_[DescType::NotFragment] = "tip.not_fragment";
  descDic_[DescType::HaveHigher] = "tip.have_higher";
  descDic_[DescType::MaxLevel] = "tip.max_level";
}

const std::string& DescMgr::GetDic(DescType type) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  auto it = descDic_.find(type);
  if (it == descDic_.end()) {
    engine::Log::error("DescMgr: no tip text for kind " + std::to_string(static_cast<int>(type)));
    return kNone;
  }
  return TextMgr::Get(it->second);
}

}  // namespace curio
