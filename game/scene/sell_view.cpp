#include "game/scene/sell_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/scene/scene_find.h"

namespace curio {

SellView::SellView(engine::GameObject& itemGO) : itemGO_(&itemGO) {
  cameraPoint_ = FindChildLogged(itemGO.transform(), "CameraPoint");
  SetEnable(false);
}

void SellView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

}  // namespace curio
