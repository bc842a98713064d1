/*
 * Runs the museum floor: it owns one proxy per room, spawns visitors and offers the uncollected
 * gold. The constructor has a fixed order, since the walkable map takes destinations from the
 * rooms' roads and so needs the proxies first. Afterwards calls from outside go by room index to a
 * proxy, and each spawn event from the ticket line runs CreatePeople, which hands the new visitor
 * this view and the map. The collect button follows the gold held by CurrencyMgr, of which no copy
 * is kept here.
 */
#include "game/scene/show_room_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/nav_agent.h"
#include "engine/scene/nav_area.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/model/item_info.h"
#include "game/model/show_room_info.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/scene_find.h"
#include "game/scene/show_room_proxy.h"
#include "game/scene/visitor_proxy.h"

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
  if (engine::Transform* b = FindChildLogged(t, "btnCollect")) {
    btnCollect_ = b->game_object().get_component<engine::Button>();
    if (!btnCollect_) engine::Log::error("ShowRoom: btnCollect has no Button");
    // Hidden until RefreshOffsetView further down finds gold to collect.
    b->game_object().set_active(false);
    if (engine::Transform* text = FindChildLogged(*b, "txtGold"))
      txtGold_ = text->game_object().get_component<engine::Text>();
    if (!txtGold_) engine::Log::error("ShowRoom: btnCollect/txtGold has no Text");
  }
  if (engine::Transform* rooms = roomRoot_.get()) {
    const auto& areas = AreaMgr::Instance().areaInfoList();
    for (std::size_t i = 0; i < rooms->child_count(); ++i) {
      // Rooms and areas are paired by position. A room beyond the end of the area list gets a null
      // area, which its proxy logs and shows as locked.
      AreaItemInfo* area = i < areas.size() ? areas[i].get() : nullptr;
      showList_.push_back(
          std::make_unique<ShowRoomProxy>(rooms->child(i)->game_object(), static_cast<int>(i), area));
    }
  }
  RefreshOffsetView();
  // The walkable map: the area node of the museum, over every obstacle of the whole world
  // (the car and the repair room stand beside the museum's paths).
  if (engine::Transform* nav = FindChildLogged(t, "NavArea")) {
    navArea_ = nav->game_object().get_component<engine::NavArea>();
    if (engine::NavArea* area = navArea_.get()) {
      // Climbs to the topmost ancestor, because the obstacles are gathered from the whole tree
      // below the node given to build.
      const engine::Transform* root = &t;
      while (root->parent() != nullptr) root = root->parent();
      const int used = area->build(*root);
      // Every visitor walk ends at one of these: the desk, a room's door or the street.
      auto destinations = [area](const engine::Transform* points) {
        if (points != nullptr)
          for (const engine::Transform* p : points->children()) area->add_destination(p->position());
      };
      destinations(museumRoot_.get());
      destinations(createPointRoot_.get());
      // Only the first child of a road is added, as the point at the room's door. A room without a
      // road, or with an empty one, adds no destination.
      for (const auto& proxy : showList_)
        if (engine::Transform* road = proxy->GetRoad(); road != nullptr && road->child_count() > 0)
          area->add_destination(road->child(0)->position());
      engine::Log::info("ShowRoom: walkable map of " + std::to_string(area->map().width()) + " x " +
                        std::to_string(area->map().height()) + " cells, " + std::to_string(used) +
                        " obstacles, " + std::to_string(area->map().field_count()) + " destinations");
    } else {
      engine::Log::error("ShowRoom: NavArea has no NavArea component; visitors walk straight");
    }
  }
  if (showRoomInfo_ != nullptr) {
    spawnSubscription_ = showRoomInfo_->createPeople.Subscribe([this] { CreatePeople(); });
    // A separate flag records the subscription, so the destructor need not read a meaning into the
    // id's value.
    subscribed_ = true;
  }
  if (engine::Button* b = btnCollect_.get())
    collectListener_ = b->add_listener([this] { OnCollectOffset(); });
}

ShowRoomView::~ShowRoomView() {
  // The callback captures this and must go before the view does. The info object is used here, so
  // it has to outlive the view.
  if (subscribed_ && showRoomInfo_ != nullptr) showRoomInfo_->createPeople.Unsubscribe(spawnSubscription_);
  if (engine::Button* b = btnCollect_.get()) b->remove_listener(collectListener_);
}

engine::Transform* ShowRoomView::GetRoom(int index) const {
  engine::Transform* root = roomRoot_.get();
  if (root == nullptr || index < 0) return nullptr;
  return root->child(static_cast<std::size_t>(index));
}

ShowRoomProxy* ShowRoomView::GetProxy(int index) const {
  // Valid indices run from 0 to the list size minus one. The sign is tested first because a
  // negative value cast to size_t would become huge.
  if (index < 0 || static_cast<std::size_t>(index) >= showList_.size()) return nullptr;
  return showList_[static_cast<std::size_t>(index)].get();
}

engine::Vec3 ShowRoomView::GetRoomPos(int index) const {
  if (engine::Transform* room = GetRoom(index)) return room->position();
  engine::Log::error("ShowRoom: no room " + std::to_string(index));
  return engine::Vec3(0.f);
}

// Gathers the bought rooms, then draws one index, so each has the same chance however many locked
// rooms lie between them. The upper end of the draw is excluded: with 3 bought rooms it yields 0,
// 1 or 2. The array has a fixed size, and the test on n keeps extra rooms from writing past it.
ShowRoomProxy* ShowRoomView::GetRandomUnlockProxy() const {
  ShowRoomProxy* bought[AreaMgr::ROOM_COUNT];
  int n = 0;
  for (const auto& proxy : showList_)
    if (proxy->CheckUnlock() && n < AreaMgr::ROOM_COUNT) bought[n++] = proxy.get();
  if (n == 0) return nullptr;
  return bought[engine::Random::range(0, n)];
}

engine::Transform* ShowRoomView::GetRandomUnlockRoom() const {
  ShowRoomProxy* proxy = GetRandomUnlockProxy();
  engine::GameObject* go = proxy ? proxy->itemGO() : nullptr;
  return go ? &go->transform() : nullptr;
}

engine::Transform* ShowRoomView::RandomChild(const engine::Transform* root) {
  // An empty root returns early, so the draw below has at least one value to choose from.
  if (root == nullptr || root->child_count() == 0) return nullptr;
  return root->child(
      static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(root->child_count()))));
}

engine::Transform* ShowRoomView::GetMuseumPoint() const { return RandomChild(museumRoot_.get()); }
engine::Transform* ShowRoomView::GetLeavePoint() const { return RandomChild(createPointRoot_.get()); }

// Takes the index counted from 0, unlike the RoomId in RefreshShow. It changes only the look; the
// purchase has been made by then.
void ShowRoomView::Unlock(int room) {
  ShowRoomProxy* proxy = GetProxy(room);
  if (proxy == nullptr) {
    engine::Log::error("ShowRoom: UnlockRoom of no room " + std::to_string(room));
    return;
  }
  proxy->Unlock();
}

void ShowRoomView::RefreshShow(ItemInfo* info, bool enable) {
  if (info == nullptr) {
    engine::Log::error("ShowRoom: RefreshShow without an item kind");
    return;
  }
  // RoomId counts from 1 and the proxies from 0, so RoomId 1 means proxy 0. A RoomId of 0 becomes
  // -1, which GetProxy rejects, and the error below is logged.
  ShowRoomProxy* proxy = GetProxy(info->RoomId() - 1);
  if (proxy == nullptr) {
    engine::Log::error("ShowRoom: no room for " + info->Name());
    return;
  }
  proxy->RefreshShow(info, enable);
}

void ShowRoomView::RefreshRoom() {
  // The buy sprites depend on the current gold, so this has to run again after the gold changes
  // for them to be right.
  for (const auto& proxy : showList_) proxy->RefreshRoom();
}

// The gold amount is read anew on each call, so calling this at any time is enough to bring button
// and text in line with it.
void ShowRoomView::RefreshOffsetView() {
  engine::Button* button = btnCollect_.get();
  if (button == nullptr) return;
  const double offset = CurrencyMgr::Instance().OffsetGold();
  if (offset <= 0.0) {
    // Collected elsewhere (the line upgrade): a button that collects nothing goes away.
    button->game_object().set_active(false);
    return;
  }
  button->game_object().set_active(true);
  if (engine::Text* t = txtGold_.get()) t->set_text(ToolMgr::Instance().ACNum(offset, true, false, 3));
}

void ShowRoomView::OpenAutoCollect() {
  // Hides the button for now but sets no lasting mode: a later RefreshOffsetView shows it again if
  // gold is waiting.
  if (engine::Button* b = btnCollect_.get()) b->game_object().set_active(false);
}

// Gives one coin per whole unit of gold within the two limits: 3.7 becomes 3 and is raised to 10,
// 27.9 gives 27, and 80 is cut to 50. The first clamp to 1e9 keeps the cast within the range of
// int, as a double too large for it would make the conversion undefined.
int ShowRoomView::FlyCoinCount(double offsetGold) {
  const double whole = std::trunc(std::clamp(offsetGold, 0.0, 1e9));
  return std::clamp(static_cast<int>(whole), MIN_FLY_COINS, MAX_FLY_COINS);
}

void ShowRoomView::OnCollectOffset() {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  // Read once before Collect, so the coin count reflects the amount being collected and not what
  // is left afterwards.
  const double offset = currency.OffsetGold();
  if (offset > 0.0) {
    engine::Text* text = txtGold_.get();
    // The screen position is taken while the button is still shown, since the coins start from its
    // text.
    const engine::Vec3 at = CameraMgr::Instance().GetScreenPos(text ? &text->transform() : nullptr);
    Send::SendMsg(SendType::ShowFlyCoin, {Arg(at), Arg(FlyCoinCount(offset))});
    currency.Collect();
  }
  // Also reached when there was no gold, so a click on an outdated button still removes it.
  if (engine::Button* b = btnCollect_.get()) b->game_object().set_active(false);
}

void ShowRoomView::CreatePeople() {
  engine::Transform* spawn = GetLeavePoint();
  engine::Transform* people = peopleRoot_.get();
  // Tested before anything is taken from the pool, so this failure leaves no visitor to give back.
  if (spawn == nullptr || people == nullptr) {
    engine::Log::error("ShowRoom: no spawn point or PeopleRoot for a visitor");
    return;
  }
  // The upper bound is excluded, hence the + 1: the result runs from 1 to 38 and matches the
  // template names.
  const int model = engine::Random::range(1, VISITOR_MODELS + 1);
  // Holds three digits and the closing zero. Raising VISITOR_MODELS above 999 would need a larger
  // buffer.
  char name[4];
  const int len = std::snprintf(name, sizeof name, "%d", model);
  engine::GameObject* go = ObjectPool::Instance().Get(
      VISITOR_PATH, std::string_view(name, static_cast<std::size_t>(len)), people, false);
  if (go == nullptr) return;  // the pool has logged the missing template
  engine::Transform& vt = go->transform();
  vt.set_local_scale(engine::Vec3(VISITOR_SCALE));
  vt.set_parent(people);
  // Set after the parent, so the visitor ends up at the spawn point's world position wherever
  // PeopleRoot stands.
  vt.set_position(spawn->position());
  VisitorProxy* visitor = go->get_component<VisitorProxy>();
  if (visitor == nullptr) {
    engine::Log::error("ShowRoom: visitor " + go->name() + " has no VisitorProxy");
    // The object came from the pool, so it goes back there instead of being left standing in the
    // scene.
    ObjectPool::Instance().Recycle(go, true);
    return;
  }
  // The view and the walkable map must be in place before StartMove, because the walk begins
  // there. Without a NavArea the agent is given a null area.
  visitor->SetView(this);
  if (engine::NavAgent* nav = go->get_component<engine::NavAgent>()) nav->set_area(navArea_.get());
  visitor->StartMove();
}

}  // namespace curio
