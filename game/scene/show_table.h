// A repair table in the museum's repair room: the item it repairs (its collider's tag is
// "ShowTable"). The ready sparkle and the picture are set up by the repair room's later work.
#pragma once

#include "engine/scene/component.h"

namespace curio {

class ItemInfo;

class ShowTable : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "ShowTable";
  const char* type_name() const override { return kTypeName; }

  void SetData(ItemInfo* info, bool canFX) {
    itemInfo_ = info;
    (void)canFX;
  }
  bool CheckInfo(const ItemInfo* info) const { return itemInfo_ == info; }
  ItemInfo* GetInfo() const { return itemInfo_; }

 private:
  ItemInfo* itemInfo_ = nullptr;
};

}  // namespace curio
