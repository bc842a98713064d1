/*
 * Drives a visitor as a state machine with two ways of moving. In ToMuseum, SearchRoom and Leave
 * the nav agent walks to target_, update watches the distance, and Arrive picks the next state. In
 * Visit the agent is off: tweens carry the visitor from road point to road point, and OnRoadPoint,
 * the DelayVisit routine and Next hand control to one another until EndRoomTour chooses another
 * search or Leave. Reaching the leave point, or having nowhere to walk, resets the visitor and
 * returns it to the pool.
 */
#include "game/scene/visitor_proxy.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/animator.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/nav_agent.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/frame/co_delegator.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/area_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/model/show_room_info.h"
#include "game/model/world_mgr.h"
#include "game/scene/show_room_proxy.h"
#include "game/scene/show_room_view.h"

namespace curio {
namespace {

// Height is ignored, so a target point set above or below the visitor's own origin can still be
// reached.
float FloorDistance(const engine::Vec3& a, const engine::Vec3& b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void VisitorProxy::load(const engine::Fields& f) {
  Component::load(f);
  f.read("check_dis", checkDis);
  f.read("move_speed", moveSpeed);
}

void VisitorProxy::awake() {
  anim_ = game_object().get_component<engine::Animator>();
  nav_ = game_object().get_component<engine::NavAgent>();
  emojiRoot_ = transform().find("Square");
  if (!anim_) engine::Log::error("Visitor " + game_object().name() + ": no Animator");
  if (!nav_) engine::Log::error("Visitor " + game_object().name() + ": no NavAgent");
  if (!emojiRoot_) engine::Log::error("Visitor " + game_object().name() + ": no child Square");
  unlockList_.reserve(AreaMgr::ROOM_COUNT);
  ResetData();
}

void VisitorProxy::on_disable() {
  // A visitor taken off the scene mid-pause must not resume walking from the pool.
  if (delayVisit_.id != 0) CoDelegator::StopRoutine(delayVisit_);
  delayVisit_ = {};
}

void VisitorProxy::ResetData() {
  // With the agent off, update returns early, so nothing moves until WalkTo turns it on again.
  if (engine::NavAgent* nav = nav_.get()) nav->set_enabled(false);
  target_ = nullptr;
  targetRoom_ = nullptr;
  visitRoad_ = nullptr;
  stopNum_ = 0;
  curRoadIndex_ = 1;
}

bool VisitorProxy::pausing() const { return delayVisit_.id != 0 && CoDelegator::IsRunning(delayVisit_); }

void VisitorProxy::StartMove() { SwitchState(PeopleState::ToMuseum); }

void VisitorProxy::Trigger(const char* clip) {
  if (engine::Animator* a = anim_.get()) a->set_trigger(clip);
}

void VisitorProxy::SwitchState(PeopleState s) {
  if (s == state_) return;
  // Stored before the case runs, because a case may switch again: SearchRoom without a usable road
  // calls SwitchState(Leave), and Leave must be the state that remains.
  state_ = s;
  switch (s) {
    case PeopleState::ToMuseum:
      Trigger("Walk");
      WalkTo(view_ ? view_->GetMuseumPoint() : nullptr);
      break;
    case PeopleState::SearchRoom: {
      targetRoom_ = view_ ? view_->GetRandomUnlockProxy() : nullptr;
      visitRoad_ = targetRoom_ ? targetRoom_->GetRoad() : nullptr;
      engine::Transform* road = visitRoad_.get();
      if (road == nullptr || road->child_count() < 2) {
        // No bought room (or a room without a road): nothing to see, so the visitor leaves.
        SwitchState(PeopleState::Leave);
        // The nested switch has already set the walk out, or recycled the visitor; going on would
        // use a road that may be null.
        return;
      }
      WalkTo(road->child(0));
      break;
    }
    case PeopleState::Visit:
      stopNum_ = 0;
      // The agent has already brought the visitor to child 0, so the tweened part starts at child
      // 1, which exists because SearchRoom demands at least two children.
      curRoadIndex_ = 1;
      WalkRoad();
      break;
    case PeopleState::Leave:
      target_ = nullptr;
      if (engine::NavAgent* nav = nav_.get()) nav->set_enabled(false);
      targetRoom_ = nullptr;
      WalkTo(view_ ? view_->GetLeavePoint() : nullptr);
      break;
    case PeopleState::None:
      break;
  }
}

void VisitorProxy::WalkTo(engine::Transform* target) {
  target_ = target;
  engine::NavAgent* nav = nav_.get();
  if (target == nullptr || nav == nullptr) {
    engine::Log::error("Visitor " + game_object().name() + ": nowhere to walk; back to the pool");
    // Reset and recycling happen inside the SwitchState call that asked for the walk, so code
    // placed after a WalkTo call must not assume the visitor is still in use.
    ResetData();
    Recycle();
    return;
  }
  nav->set_enabled(true);
  nav->set_destination(target->position());
}

void VisitorProxy::update(float dt) {
  (void)dt;
  engine::NavAgent* nav = nav_.get();
  // A disabled agent means a road walk, a pause or a pooled visitor, none of which ends by
  // distance to target_.
  if (nav == nullptr || !nav->enabled()) return;
  engine::Transform* target = target_.get();
  if (target == nullptr) return;
  const bool near = FloorDistance(transform().position(), target->position()) <= checkDis;
  if (!near) {
    if (!nav->has_arrived()) return;
    // The path ended short of the point (it stands on a blocked cell): count it as reached
    // rather than stand there for ever.
    engine::Log::warning("Visitor: " + target->game_object().name() + " is off the walkable area");
  }
  Arrive();
}

void VisitorProxy::Arrive() {
  // The old walk is closed before the switch, since SwitchState may start a new one through
  // WalkTo; clearing afterwards would wipe the new target and stop the agent.
  target_ = nullptr;
  if (engine::NavAgent* nav = nav_.get()) nav->set_enabled(false);
  switch (state_) {
    case PeopleState::ToMuseum:
      Send::SendMsg(SendType::RefreshIncome);
      SwitchState(PeopleState::SearchRoom);
      break;
    case PeopleState::SearchRoom:
      SwitchState(PeopleState::Visit);
      break;
    case PeopleState::Leave:
      ResetData();
      Recycle();
      break;
    case PeopleState::Visit:
    case PeopleState::None:
      break;
  }
}

void VisitorProxy::Recycle() { ObjectPool::Instance().Recycle(&game_object(), true); }

void VisitorProxy::WalkRoad() {
  engine::Transform* road = visitRoad_.get();
  engine::Transform* point = road ? road->child(static_cast<std::size_t>(curRoadIndex_)) : nullptr;
  if (point == nullptr) {
    EndRoomTour();
    return;
  }
  engine::Transform& t = transform();
  const engine::Vec3 here = t.position();
  const engine::Vec3 p = point->position();
  // The visitor keeps its own height, so it stays level while turning and moving, whatever the
  // height of the road point.
  const engine::Vec3 dest(p.x, here.y, p.z);
  engine::look_at(t, dest, 0.2f);
  // A constant speed at any spacing: 2 units at a moveSpeed of 0.5 take 4 seconds. A speed of zero
  // or less gives a duration of 0 instead of a division by zero.
  const float seconds = moveSpeed > 0.f ? glm::length(dest - here) / moveSpeed : 0.f;
  engine::move(t, dest, seconds).set_ease(engine::Ease::Linear).on_complete([this] { OnRoadPoint(); });
}

void VisitorProxy::OnRoadPoint() {
  // k is the point just reached. The index moves on before any pause, so Next finds the following
  // point whether it runs now or after DelayVisit.
  const int k = curRoadIndex_;
  ++curRoadIndex_;
  const int room = targetRoom_ ? targetRoom_->index() : -1;
  if (room >= 0 && AreaMgr::Instance().CheckStop(room, k)) {
    // Each stop uses up a number even when CheckShow refuses it, which keeps s in step with the
    // room's show order: if points 2 and 4 are stops, they are 0 and 1 whether or not stop 0 has
    // something to show.
    const int s = stopNum_++;
    if (WorldMgr::Instance().CheckShow(room, s)) {
      FaceExhibit(room, s);
      delayVisit_ = CoDelegator::StartRoutine(DelayVisit());
      return;
    }
  }
  Next();
}

// The stop number selects an entry in the room's show list, whose kind's name is then looked up as
// a child of the treasure root. If any link is missing, the visitor keeps its heading and the
// pause still takes place.
void VisitorProxy::FaceExhibit(int room, int stop) {
  ShowRoomInfo* line = WorldMgr::Instance().GetShowRoomInfo();
  engine::Transform* treasures = targetRoom_ ? targetRoom_->treasureRoot() : nullptr;
  if (line == nullptr || treasures == nullptr) return;
  const std::vector<int>& order = line->GetShowList(room);
  if (stop < 0 || static_cast<std::size_t>(stop) >= order.size()) return;
  const ItemInfo* kind = ItemMgr::Instance().GetInfoByIndex(order[static_cast<std::size_t>(stop)]);
  engine::Transform* treasure = kind ? treasures->find(kind->Name()) : nullptr;
  if (treasure == nullptr) return;
  engine::Transform& t = transform();
  const engine::Vec3 at = treasure->position();
  engine::look_at(t, engine::Vec3(at.x, t.position().y, at.z), 0.25f);
}

engine::Routine VisitorProxy::DelayVisit() {
  Trigger("Idle");
  if (engine::Random::range(0, 2) == 0) {
    engine::Transform* emojis = emojiRoot_.get();
    if (emojis != nullptr && emojis->child_count() > 0) {
      // The upper bound is taken as exclusive, so with 3 children pick is 0, 1 or 2.
      const int pick = engine::Random::range(0, static_cast<int>(emojis->child_count()));
      engine::GameObject& emoji = emojis->child(static_cast<std::size_t>(pick))->game_object();
      // Its own clip pops it up and hides it again; showing it anew replays the clip.
      emoji.set_active(false);
      emoji.set_active(true);
    }
  }
  co_await engine::WaitSeconds{PAUSE_TIME};
  // Cleared before Next, which can lead to Recycle: on_disable must not find a handle to the
  // routine that is still running here.
  delayVisit_ = {};
  Trigger("Walk");
  Next();
}

void VisitorProxy::Next() {
  engine::Transform* road = visitRoad_.get();
  // With 4 children last is 3: after point 3 the index is 4 and the tour ends. A missing road
  // gives 0, which ends it too, as the index is at least 1.
  const int last = road ? static_cast<int>(road->child_count()) - 1 : 0;
  if (curRoadIndex_ > last) {
    EndRoomTour();
    return;
  }
  WalkRoad();
}

void VisitorProxy::EndRoomTour() {
  AreaMgr::Instance().GetUnlockList(unlockList_);
  const int current = targetRoom_ ? targetRoom_->index() : -1;
  // Only other rooms count as a reason to stay, so a visitor in the sole unlocked room leaves
  // without a draw.
  std::erase(unlockList_, current);
  if (!unlockList_.empty() && engine::Random::range(0, 2) == 1) {
    // SearchRoom draws again among all bought rooms, this one too.
    SwitchState(PeopleState::SearchRoom);
  } else {
    SwitchState(PeopleState::Leave);
  }
}

}  // namespace curio
