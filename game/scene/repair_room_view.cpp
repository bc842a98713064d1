#include "game/scene/repair_room_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/scene/scene_find.h"

namespace curio {

RepairRoomView::RepairRoomView(engine::GameObject& itemGO) : itemGO_(&itemGO) {
  pointRoot_ = FindChildLogged(itemGO.transform(), "PointRoot");
  tableRoot_ = FindChildLogged(itemGO.transform(), "TableRoot");
}

void RepairRoomView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

engine::Transform* RepairRoomView::GetFirstTable() const {
  engine::Transform* root = tableRoot_.get();
  return root ? root->child(0) : nullptr;
}

}  // namespace curio
