// One museum room: the locked or open look, the buy button with its price (its sprite follows
// the gold), the treasure of each kind on display with the placement effect, and the opening
// effect. Also the room's visit road, which visitors walk.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/object_ref.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
struct Template;
}  // namespace engine

namespace curio {

class AreaItemInfo;
class ItemInfo;

class ShowRoomProxy {
 public:
  static constexpr const char* SHOW_FX = "Particle/ShowFX";
  static constexpr const char* ATLAS = "UI";
  static constexpr const char* SPRITE_CAN_BUY = "anniu 2";
  static constexpr const char* SPRITE_CANNOT_BUY = "anniu 4";
  static constexpr int FREE_ROOM_INDEX = 101;  // bought from the areas window, never here

  // Finds "Lock", "Unlock", the nodes under them, the opening effect and the buy button;
  // Refresh(nullptr, true); hooks TryUnlock to the buy button. Missing nodes are logged.
  ShowRoomProxy(engine::GameObject& itemGO, int index, AreaItemInfo* info);
  ~ShowRoomProxy();
  ShowRoomProxy(const ShowRoomProxy&) = delete;
  ShowRoomProxy& operator=(const ShowRoomProxy&) = delete;

  // Lock or Unlock look, the buy button, and when bought each treasure shown exactly while
  // its kind is on display; the placement effect plays at info's treasure when enable.
  void Refresh(ItemInfo* info, bool enable);
  void RefreshShow(ItemInfo* info, bool enable) { Refresh(info, enable); }
  // The buy button: shown while the map square is open, the room not bought and not room 101;
  // price text and "anniu 2" (gold >= price) or "anniu 4".
  void RefreshRoom();
  // The room was just bought and the camera is there: refresh, then the opening effect.
  void Unlock();
  // Buy button: pays and opens the room, or the NotMoney tip; nothing when already bought.
  void TryUnlock();
  bool CheckUnlock() const;
  engine::Transform* GetRoad() const { return visitRoad_.get(); }

  int index() const { return index_; }
  AreaItemInfo* info() const { return info_; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::GameObject* lockRoom() const { return lockRoom_.get(); }
  engine::GameObject* unlockRoom() const { return unlockRoom_.get(); }
  engine::Transform* treasureRoot() const { return treasureRoot_.get(); }
  engine::Transform* fxPoints() const { return fxPoints_.get(); }
  engine::ParticleSystem* fxUnlock() const { return fxUnlock_.get(); }
  engine::Button* btnUnlock() const { return btnUnlock_.get(); }
  engine::Text* txtPrice() const { return txtPrice_.get(); }

 private:
  void PlayShowFX(std::size_t treasure);

  engine::ObjectRef itemGO_;
  int index_;
  AreaItemInfo* info_;
  engine::ObjectRef lockRoom_, unlockRoom_;
  engine::Ref<engine::Transform> treasureRoot_, fxPoints_, visitRoad_;
  engine::Ref<engine::ParticleSystem> fxUnlock_;
  engine::Ref<engine::Button> btnUnlock_;
  engine::Ref<engine::Text> txtPrice_;
  // The kind of each "TreasureRoot" child, looked up by name once (nullptr: no such kind).
  std::vector<ItemInfo*> treasureKinds_;
  std::shared_ptr<const engine::Template> showFX_;
  std::vector<engine::ParticleSystem*> fxParts_;
  std::uint32_t listener_ = 0;  // the buy button's TryUnlock
};

}  // namespace curio
