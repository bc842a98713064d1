// A repair table in the museum's repair room: the item it repairs (its collider's tag is
// "ShowTable"), its picture, and the sparkle that says every piece is at hand.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {
class ParticleSystem;
}

namespace curio {

class ItemInfo;

class ShowTable : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "ShowTable";
  const char* type_name() const override { return kTypeName; }

  void SetData(ItemInfo* info, bool canFX);
  // Shows the sparkle (and plays it) or hides it.
  void EnableFX(bool enable);
  bool CheckInfo(const ItemInfo* info) const { return itemInfo_ == info; }
  ItemInfo* GetInfo() const { return itemInfo_; }

 protected:
  void awake() override;
  void start() override;

 private:
  ItemInfo* itemInfo_ = nullptr;
  engine::Ref<engine::ParticleSystem> fxCanFix_;
};

}  // namespace curio
