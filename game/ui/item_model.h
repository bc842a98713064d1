// One piece of the searched item in the search window: its dark silhouette until the piece is
// found, then its coloured ("light") shape. Wraps a pooled "Model/ItemModel" instance.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class ItemModel {
 public:
  // Hides every child of "Dark" and "Light" and shows the dark silhouette of the piece.
  // A null itemGO (template missing) leaves a model that shows nothing and stores pieces all
  // the same.
  ItemModel(engine::GameObject* itemGO, ItemInfo* info, int pieceIndex);

  // Gives the instance back to the pool (children hidden).
  void Recycle();
  bool CheckIs(std::string_view name) const { return name == targetName_; }
  // The piece arrived: light shape instead of the silhouette, and one more of the piece in the
  // item (stored once per visit, whatever calls it again).
  void GetPiece();
  // The light piece is shown.
  bool CheckSuccess() const { return success_; }
  // The silhouette: where the found piece's picture flies to.
  engine::Transform* GetTargetPoint() const { return darkTarget_.get(); }
  // The piece was picked in this visit (its hand-over may still be running).
  bool CheckGet() const { return picked_ || success_; }
  void MarkPicked() { picked_ = true; }

  ItemInfo* info() const { return info_; }
  int pieceIndex() const { return pieceIndex_; }
  const std::string& targetName() const { return targetName_; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::Transform* darkTarget() const { return darkTarget_.get(); }
  engine::Transform* lightTarget() const { return lightTarget_.get(); }

 private:
  engine::ObjectRef itemGO_;
  ItemInfo* info_ = nullptr;
  engine::Ref<engine::Transform> dark_;
  engine::Ref<engine::Transform> light_;
  engine::Ref<engine::Transform> darkTarget_;
  engine::Ref<engine::Transform> lightTarget_;
  int pieceIndex_ = 0;
  std::string targetName_;
  bool picked_ = false;
  bool success_ = false;
};

// Shows exactly the child of root named name (all hidden when none matches); the match or
// nullptr.
engine::Transform* ShowOnlyChild(engine::Transform* root, std::string_view name);

}  // namespace curio
