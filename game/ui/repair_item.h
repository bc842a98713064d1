// One piece entry of the repair window: the piece's picture and how many of it the player
// holds; pressing it takes a coloured piece onto the repair table. Wraps a pooled
// "Model/RepairItem" whose "Root" holds one picture group per item, named after the item.
#pragma once

#include <string>

#include "engine/scene/object_ref.h"
#include "engine/ui/ui_listeners.h"

namespace engine {
class GameObject;
class PointerArea;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class RepairItem {
 public:
  // Hides every picture, shows picture `index` (0-based) of the item, writes the count and
  // hooks the press. A null itemGO (template missing) gives an entry that shows nothing.
  RepairItem(engine::GameObject* itemGO, ItemInfo* info, int count, int index);
  ~RepairItem();
  RepairItem(const RepairItem&) = delete;
  RepairItem& operator=(const RepairItem&) = delete;

  // Pictures hidden, press unhooked, instance back to the pool.
  void Recycle();
  // This piece was placed: the first time only, one fewer held.
  void PieceUsed();
  // Its "Root" (the tutorial hand starts here).
  engine::Transform* GetPoint() const { return root_.get(); }
  bool CheckFix() const { return finishFix_; }

  // The press: the missing-pieces tip without a piece at hand, else UsePiece.
  void OnStartMove();

  int count() const { return count_; }
  int index() const { return index_; }
  ItemInfo* info() const { return info_; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::GameObject* target() const { return target_.get(); }
  engine::Text* txtCount() const { return txtCount_.get(); }

 private:
  void ShowCount();
  void Unhook();

  engine::ObjectRef itemGO_;
  ItemInfo* info_ = nullptr;
  int index_ = 0;
  int count_ = 0;
  engine::Ref<engine::Transform> root_;
  engine::Ref<engine::Text> txtCount_;
  engine::ObjectRef target_;
  engine::Ref<engine::PointerArea> btnUse_;
  engine::ListenerId pressId_ = 0;
  engine::ObjectRef done_;  // the tick shown once the piece is placed
  bool finishFix_ = false;
};

}  // namespace curio
