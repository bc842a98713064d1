// Every sundry kind in table order, and the GetSundries handler that counts what the
// warehouse hands out.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/frame/payload.h"
#include "game/frame/singleton.h"
#include "game/model/sundries_item_info.h"

namespace curio {

class SundriesMgr : public Singleton<SundriesMgr> {
 public:
  void Init();   // InitList, GetSundries on GetSundries
  void Clear();  // unregisters
  void InitList();

  // [bool add, string name]: one unit more or less of that kind. An unknown name logs
  // "Not Found Sundries:" + name; a stock never goes below 0.
  void GetSundries(Payload objs);

  const std::vector<std::unique_ptr<SundriesItemInfo>>& ItemInfoList() const { return itemInfoList_; }
  SundriesItemInfo* GetInfoById(int id) const;
  SundriesItemInfo* GetInfoByName(std::string_view name) const;
  // Some kind has at least one unit.
  bool CheckNotZero() const;

 private:
  std::vector<std::unique_ptr<SundriesItemInfo>> itemInfoList_;
};

}  // namespace curio
