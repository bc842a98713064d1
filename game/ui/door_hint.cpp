#include "game/ui/door_hint.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace curio {

void DoorHint::Bind(engine::Transform* root) {
  root_ = root;
  text_ = {};
  if (root == nullptr) return;
  engine::Transform* text = root->find("Text");
  engine::Text* label = text ? text->game_object().get_component<engine::Text>() : nullptr;
  if (label == nullptr) engine::Log::error("DoorHint: the door hint has no Text child");
  text_ = label;
  arrow_ = root->find("Arrow");  // optional: an up arrow beside the drag line only
  textId_ = nullptr;
  root->game_object().set_active(false);
}

void DoorHint::Update(bool canDrag, bool tapInstead) {
  if (canDrag && !couldDrag_) moved_ = false;  // a new visit's closed door
  couldDrag_ = canDrag;
  engine::Transform* root = root_.get();
  engine::Text* text = text_.get();
  if (root == nullptr || text == nullptr) return;
  const bool show = canDrag && !moved_;
  if (root->game_object().active_self() != show) root->game_object().set_active(show);
  if (!show) return;
  // The setting can change while the hint is up (the settings window over the door).
  const char* id = tapInstead ? kTapText : kDragText;
  if (id != textId_) {
    text->set_text_id(id);
    textId_ = id;
    if (engine::Transform* arrow = arrow_.get()) arrow->game_object().set_active(!tapInstead);
  }
}

void DoorHint::DoorScaled(float value) {
  if (value < kMovedScale) moved_ = true;
}

bool DoorHint::Shown() const {
  const engine::Transform* root = root_.get();
  return root != nullptr && root->game_object().active_self();
}

}  // namespace curio
