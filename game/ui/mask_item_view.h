// The dimming mask drawn directly behind a masked window while it is open; reused once free.
#pragma once

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

enum class UIMaskState { None = 0, Use = 1 };

class MaskItemView {
 public:
  explicit MaskItemView(engine::GameObject* itemGO);

  // Puts the mask behind the window (same parent, the window's old sibling place, the window
  // one place up), in the window's layer, named "Mask", shown; State = Use.
  void SetData(engine::Transform* winTR);
  // State = None, hidden.
  void ClearData();

  engine::GameObject* ItemGO() const { return ItemGO_.get(); }
  UIMaskState State = UIMaskState::None;

 private:
  engine::ObjectRef ItemGO_;
};

}  // namespace curio
