// Placing and releasing a window mask.
#include "game/ui/mask_item_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace curio {

MaskItemView::MaskItemView(engine::GameObject* itemGO) : ItemGO_(itemGO) {}

void MaskItemView::SetData(engine::Transform* winTR) {
  engine::GameObject* go = ItemGO_.get();
  if (go == nullptr || winTR == nullptr) return;
  go->set_layer_recursively(winTR->game_object().layer());
  go->set_name("Mask");
  engine::Transform& mt = go->transform();
  // Last first (a reused mask may already be a sibling in front of or behind the window), then
  // into the window's place: the window moves one place up.
  mt.set_parent(winTR->parent(), engine::Transform::Keep::Local);
  mt.set_as_last_sibling();
  const int index = winTR->sibling_index();
  mt.set_sibling_index(index);
  winTR->set_sibling_index(index + 1);
  State = UIMaskState::Use;
  go->set_active(true);
}

void MaskItemView::ClearData() {
  State = UIMaskState::None;
  if (engine::GameObject* go = ItemGO_.get()) go->set_active(false);
}

}  // namespace curio
