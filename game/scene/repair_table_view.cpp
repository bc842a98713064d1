#include "game/scene/repair_table_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/scene/scene_find.h"

namespace curio {

RepairTableView::RepairTableView(engine::GameObject& itemGO) : itemGO_(&itemGO) {
  const engine::Transform& t = itemGO.transform();
  cameraPoint_ = FindChildLogged(t, "CameraPoint");
  tableRoot_ = FindChildLogged(t, "TableRoot");
  pointRoot_ = FindChildLogged(t, "PointRoot");
  treasureRoot_ = FindChildLogged(t, "TreasureRoot");
  fxPoint_ = FindChildLogged(t, "FXPoint");
  SetEnable(false);
}

void RepairTableView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

}  // namespace curio
