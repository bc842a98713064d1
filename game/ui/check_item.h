// One found piece on the search window's check panel; wraps a pooled "Model/CheckItem".
#pragma once

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class CheckItem {
 public:
  // Shows only the child of "Light" named after the piece (item name + (index + 1)).
  CheckItem(engine::GameObject* itemGO, ItemInfo* info, int index);
  // Children hidden, instance back to the pool.
  void Clear();

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  ItemInfo* info() const { return info_; }
  int pieceIndex() const { return pieceIndex_; }
  // The child shown, or nullptr.
  engine::Transform* shown() const { return shown_.get(); }

 private:
  engine::ObjectRef itemGO_;
  ItemInfo* info_ = nullptr;
  int pieceIndex_ = 0;
  engine::Ref<engine::Transform> pieceRoot_;
  engine::Ref<engine::Transform> shown_;
};

}  // namespace curio
