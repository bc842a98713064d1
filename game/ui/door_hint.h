// The warehouse door's hint (an up arrow and a line of text over the door): shown while the
// closed door waits for the player and gone once the door moves. With tap instead of drag on
// it asks for a tap.
#pragma once

#include "engine/scene/object_ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace curio {

class DoorHint {
 public:
  static constexpr const char* kDragText = "warehouse.door_drag";
  static constexpr const char* kTapText = "warehouse.door_tap";
  // A door scaled below this has visibly moved: the hint has done its work.
  static constexpr float kMovedScale = 0.97f;

  // `root` holds a Text child "Text"; a missing one is logged and the hint stays off.
  void Bind(engine::Transform* root);
  // Each frame: whether the closed door can be dragged now (false outside the warehouse).
  void Update(bool canDrag, bool tapInstead);
  // The drag's door scale of this frame.
  void DoorScaled(float value);
  bool Shown() const;

 private:
  engine::Ref<engine::Transform> root_;
  engine::Ref<engine::Text> text_;
  engine::Ref<engine::Transform> arrow_;
  bool couldDrag_ = false;
  bool moved_ = false;
  const char* textId_ = nullptr;
};

}  // namespace curio
