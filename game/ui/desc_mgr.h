// The short tip texts the main HUD shows for EnableTips.
#pragma once

#include <map>
#include <string>

#include "game/frame/singleton.h"

namespace curio {

// MaxLevel: two copies of the highest level cannot merge.
enum class DescType { NotMoney = 0, NotFragment = 1, HaveHigher = 2, MaxLevel = 3 };

class DescMgr : public Singleton<DescMgr> {
 public:
  // Runs at start-up with the template features, before any tip is shown.
  void Init() { InitDic(); }
  void Clear() {}

  // The text of that kind in the player's language; "" (after an error line) for a kind
  // without text.
  const std::string& GetDic(DescType type) const;

  // Kind -> text id in the text table.
  const std::map<DescType, std::string>& descDic() const { return descDic_; }

 private:
  void InitDic();
  std::map<DescType, std::string> descDic_;
};

}  // namespace curio
