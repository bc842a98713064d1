#include "game/scene/sell_room_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/scene/scene_find.h"

namespace curio {

SellRoomView::SellRoomView(engine::GameObject& itemGO, SellInfo* info) : itemGO_(&itemGO), info_(info) {
  guidePoint_ = FindChildLogged(itemGO.transform(), "GuidePoint");
}

void SellRoomView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

engine::Transform* SellRoomView::GetSellRoom() const {
  engine::GameObject* go = itemGO_.get();
  return go ? &go->transform() : nullptr;
}

}  // namespace curio
