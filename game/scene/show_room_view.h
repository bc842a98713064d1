// The museum part of the world ("ShowRoom"): the scene points the camera, the pointer and
// visitors need. The rooms' looks, the collect button and the visitors are built by later
// work on this class (Refresh*, Unlock, OpenAutoCollect do nothing yet).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;
class ShowRoomInfo;

class ShowRoomView {
 public:
  // Finds "RoomRoot", "CreatePoints", "PeopleRoot", "MuseumPoints", "BG", "DoorLineRoot";
  // each missing one is logged.
  ShowRoomView(engine::GameObject& itemGO, ShowRoomInfo* showRoomInfo);

  engine::Transform* GetFirstRoom() const { return GetRoom(0); }
  engine::Transform* GetRoom(int index) const;
  // World position of room index; the origin (logged) for an index with no room.
  engine::Vec3 GetRoomPos(int index) const;
  // A uniformly random bought room; nullptr when none is bought.
  engine::Transform* GetRandomUnlockRoom() const;
  engine::Transform* GetMainRoom() const { return mainRoom_.get(); }
  engine::Transform* GetLinePoint() const { return line_.get(); }
  engine::Transform* GetMuseumPoint() const;
  engine::Transform* GetLeavePoint() const;

  // Filled in with the museum's behaviour.
  void Unlock(int room) { (void)room; }
  void RefreshShow(ItemInfo* info, bool enable) { (void)info, (void)enable; }
  void RefreshOffsetView() {}
  void OpenAutoCollect() {}
  void RefreshRoom() {}

 private:
  static engine::Transform* RandomChild(const engine::Transform* root);

  engine::ObjectRef itemGO_;
  ShowRoomInfo* showRoomInfo_;
  engine::Ref<engine::Transform> roomRoot_, createPointRoot_, peopleRoot_, museumRoot_, mainRoom_, line_;
};

}  // namespace curio
