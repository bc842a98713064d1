// The museum part of the world ("ShowRoom"): one ShowRoomProxy per room, the collect button
// for the uncollected gold, visitors spawned when the ticket line asks for one, the walkable
// map they find their way on, and the scene points the camera, the pointer and visitors need.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Button;
class GameObject;
class NavArea;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;
class ShowRoomInfo;
class ShowRoomProxy;

class ShowRoomView {
 public:
  static constexpr const char* VISITOR_PATH = "Visitor";
  static constexpr int VISITOR_MODELS = 38;  // templates "Visitor/1" ... "Visitor/38"
  static constexpr float VISITOR_SCALE = 0.15f;
  static constexpr int MIN_FLY_COINS = 10;
  static constexpr int MAX_FLY_COINS = 50;

  // Finds the scene nodes (each missing one is logged), hides the collect button, builds a
  // proxy per room, RefreshOffsetView, builds the walkable map from the world's obstacles,
  // subscribes CreatePeople to the ticket line's spawns and hooks the collect button.
  ShowRoomView(engine::GameObject& itemGO, ShowRoomInfo* showRoomInfo);
  ~ShowRoomView();
  ShowRoomView(const ShowRoomView&) = delete;
  ShowRoomView& operator=(const ShowRoomView&) = delete;

  engine::Transform* GetFirstRoom() const { return GetRoom(0); }
  engine::Transform* GetRoom(int index) const;
  // World position of room index; the origin (logged) for an index with no room.
  engine::Vec3 GetRoomPos(int index) const;
  // A uniformly random bought room (its object / its proxy); nullptr when none is bought.
  engine::Transform* GetRandomUnlockRoom() const;
  ShowRoomProxy* GetRandomUnlockProxy() const;
  engine::Transform* GetMainRoom() const { return mainRoom_.get(); }
  engine::Transform* GetLinePoint() const { return line_.get(); }
  engine::Transform* GetMuseumPoint() const;
  engine::Transform* GetLeavePoint() const;

  // The room was bought and the camera has arrived: its look and the opening effect.
  void Unlock(int room);
  // The kind's room shows or hides its treasure (with the placement effect when enable).
  void RefreshShow(ItemInfo* info, bool enable);
  // Shows the collect button with the uncollected gold while there is some, and hides it
  // when there is none (the line upgrade collects it without this button).
  void RefreshOffsetView();
  void OpenAutoCollect();  // hides the collect button
  void RefreshRoom();      // every room's buy button
  // The collect button: ShowFlyCoin [text position, 10..50 coins], Collect, hide.
  void OnCollectOffset();
  // One visitor of a random model at a random spawn point, walking to the ticket desk.
  void CreatePeople();

  ShowRoomProxy* GetProxy(int index) const;
  const std::vector<std::unique_ptr<ShowRoomProxy>>& showList() const { return showList_; }
  engine::Button* btnCollect() const { return btnCollect_.get(); }
  engine::Text* txtGold() const { return txtGold_.get(); }
  engine::Transform* peopleRoot() const { return peopleRoot_.get(); }
  engine::NavArea* navArea() const { return navArea_.get(); }
  // Coins of the collect flight for an amount of uncollected gold.
  static int FlyCoinCount(double offsetGold);

 private:
  static engine::Transform* RandomChild(const engine::Transform* root);

  engine::ObjectRef itemGO_;
  ShowRoomInfo* showRoomInfo_;
  engine::Ref<engine::Transform> roomRoot_, createPointRoot_, peopleRoot_, museumRoot_, mainRoom_, line_;
  engine::Ref<engine::Button> btnCollect_;
  engine::Ref<engine::Text> txtGold_;
  engine::Ref<engine::NavArea> navArea_;
  std::vector<std::unique_ptr<ShowRoomProxy>> showList_;
  std::uint32_t collectListener_ = 0;
  int spawnSubscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace curio
