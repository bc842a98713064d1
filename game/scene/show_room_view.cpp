#include "game/scene/show_room_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/scene/scene_find.h"

namespace curio {

ShowRoomView::ShowRoomView(engine::GameObject& itemGO, ShowRoomInfo* showRoomInfo)
    : itemGO_(&itemGO), showRoomInfo_(showRoomInfo) {
  const engine::Transform& t = itemGO.transform();
  roomRoot_ = FindChildLogged(t, "RoomRoot");
  createPointRoot_ = FindChildLogged(t, "CreatePoints");
  peopleRoot_ = FindChildLogged(t, "PeopleRoot");
  museumRoot_ = FindChildLogged(t, "MuseumPoints");
  mainRoom_ = FindChildLogged(t, "BG");
  line_ = FindChildLogged(t, "DoorLineRoot");
}

engine::Transform* ShowRoomView::GetRoom(int index) const {
  engine::Transform* root = roomRoot_.get();
  if (root == nullptr || index < 0) return nullptr;
  return root->child(static_cast<std::size_t>(index));
}

engine::Vec3 ShowRoomView::GetRoomPos(int index) const {
  if (engine::Transform* room = GetRoom(index)) return room->position();
  engine::Log::error("ShowRoom: no room " + std::to_string(index));
  return engine::Vec3(0.f);
}

engine::Transform* ShowRoomView::GetRandomUnlockRoom() const {
  const auto& areas = AreaMgr::Instance().areaInfoList();
  int bought[8];
  int n = 0;
  for (std::size_t i = 0; i < areas.size() && n < 8; ++i)
    if (areas[i]->AreaUnlock() && GetRoom(static_cast<int>(i)) != nullptr) bought[n++] = static_cast<int>(i);
  if (n == 0) return nullptr;
  return GetRoom(bought[engine::Random::range(0, n)]);
}

engine::Transform* ShowRoomView::RandomChild(const engine::Transform* root) {
  if (root == nullptr || root->child_count() == 0) return nullptr;
  return root->child(
      static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(root->child_count()))));
}

engine::Transform* ShowRoomView::GetMuseumPoint() const { return RandomChild(museumRoot_.get()); }
engine::Transform* ShowRoomView::GetLeavePoint() const { return RandomChild(createPointRoot_.get()); }

}  // namespace curio
