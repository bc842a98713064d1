// A museum visitor: walks from its spawn point to the ticket desk (where the visit pays once),
// tours bought rooms along their visit roads, pausing at the stops whose kind is on display,
// perhaps goes on to another room, and walks out, back into the object pool.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Animator;
class NavAgent;
class Transform;
}  // namespace engine

namespace curio {

class ShowRoomProxy;
class ShowRoomView;

enum class PeopleState { None = 0, ToMuseum = 1, SearchRoom = 2, Visit = 3, Leave = 4 };

class VisitorProxy : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "VisitorProxy";
  static constexpr float PAUSE_TIME = 1.f;
  const char* type_name() const override { return kTypeName; }

  // Arrival distance of agent walks, world units (measured on the floor plane).
  float checkDis = 0.2f;
  // Walking speed on a room's visit road, world units per second.
  float moveSpeed = 0.5f;

  // The museum whose points and rooms this visitor uses.
  void SetView(ShowRoomView* view) { view_ = view; }
  // The only entry from outside: walk to the ticket desk.
  void StartMove();
  void SwitchState(PeopleState s);
  // Agent off; target, room and road cleared; stopNum 0, curRoadIndex 1 (the state stays).
  void ResetData();

  PeopleState state() const { return state_; }
  engine::Transform* target() const { return target_.get(); }
  ShowRoomProxy* targetRoom() const { return targetRoom_; }
  engine::Transform* visitRoad() const { return visitRoad_.get(); }
  int curRoadIndex() const { return curRoadIndex_; }
  int stopNum() const { return stopNum_; }
  bool pausing() const;
  engine::Animator* anim() const { return anim_.get(); }
  engine::NavAgent* nav() const { return nav_.get(); }
  engine::Transform* emojiRoot() const { return emojiRoot_.get(); }

  void load(const engine::Fields& fields) override;

 protected:
  void awake() override;
  void update(float dt) override;
  void on_disable() override;

 private:
  void Trigger(const char* clip);
  void WalkTo(engine::Transform* target);
  void Arrive();
  // One step of the visit road: turn and walk to road point curRoadIndex.
  void WalkRoad();
  void OnRoadPoint();
  void Next();
  void EndRoomTour();
  // Turns towards the treasure the stop looks at (the stop-th kind of the room's order).
  void FaceExhibit(int room, int stop);
  engine::Routine DelayVisit();
  void Recycle();

  ShowRoomView* view_ = nullptr;
  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::NavAgent> nav_;
  engine::Ref<engine::Transform> emojiRoot_;
  PeopleState state_ = PeopleState::None;
  engine::Ref<engine::Transform> target_;
  ShowRoomProxy* targetRoom_ = nullptr;
  engine::Ref<engine::Transform> visitRoad_;
  int curRoadIndex_ = 1;
  int stopNum_ = 0;
  engine::RoutineHandle delayVisit_;
  std::vector<int> unlockList_;  // kept to draw the next room without allocating
};

}  // namespace curio
