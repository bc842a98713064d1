// Visitors on the shipped museum: one ticket at the desk, tours of the bought rooms along
// their roads with pauses only where the stop's kind is on display, and back to the pool.
#include "game/scene/visitor_proxy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/nav_agent.h"
#include "engine/scene/nav_area.h"
#include "game/economy/currency_mgr.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/model/show_room_info.h"
#include "game/scene/show_room_proxy.h"
#include "game/scene/show_room_view.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/world_fixture.h"

namespace curio::testing {
namespace {

// What one visitor did from its spawn to its return to the pool.
struct Life {
  int tickets = 0;                 // RefreshIncome raised
  std::vector<int> tours;          // room positions, in order
  std::vector<int> pauses;         // road points paused at (all rooms)
  std::vector<float> pauseLength;  // seconds of each pause
  int facingExhibit = 0;           // pauses in which, half-way, it looks at the nearest treasure
  bool pooled = false;
  bool offTheMap = false;  // stood on a blocked cell while its agent walked it
};

class VisitorTest : public WorldTest {
 protected:
  static constexpr float kDt = 1.f / 30.f;
  static ShowRoomView& Museum() { return *View().showRoomView(); }

  // A frame of the scene without the world model's tick, whose ticket line would spawn
  // visitors of its own.
  void SceneFrame() {
    engine::Time::advance(kDt);
    scene_->tick(kDt);
    engine::TweenManager::global().step(kDt, kDt);
    engine::RoutineRunner::global().resume(kDt);
    scene_->flush_destroyed();
  }

  void Open(std::initializer_list<int> rooms, std::initializer_list<int> shown) {
    for (int r : rooms) AreaMgr::Instance().areaInfoList()[r]->SetAreaUnlock(true);
    for (int index : shown) {
      ItemInfo& kind = *ItemMgr::Instance().GetInfoByIndex(index);
      kind.AddItem();
      kind.SetShow(1);
      AreaMgr::Instance().SetShow(&kind);
    }
    for (const auto& proxy : Museum().showList()) proxy->Refresh(nullptr, false);
  }

  static bool FacesNearestTreasure(const VisitorProxy& v) {
    const engine::Vec3 at = v.transform().position();
    engine::Vec3 best(0.f);
    float bestD = 1e9f;
    for (engine::Transform* t : v.targetRoom()->treasureRoot()->children()) {
      const float d = glm::length(t->position() - at);
      if (d < bestD) bestD = d, best = t->position();
    }
    const engine::Vec3 f = v.transform().forward();
    const engine::Vec2 to = glm::normalize(engine::Vec2(best.x - at.x, best.z - at.z));
    return glm::dot(glm::normalize(engine::Vec2(f.x, f.z)), to) > 0.95f;
  }

  // Spawns one visitor and plays frames until it is back in the pool (at most 4 minutes).
  Life Follow() {
    MessageRecorder tickets({SendType::RefreshIncome});
    Museum().CreatePeople();
    engine::Transform& people = *Museum().peopleRoot();
    EXPECT_GT(people.child_count(), 0u);
    VisitorProxy& v = *people.child(people.child_count() - 1)->game_object().get_component<VisitorProxy>();
    Life life;
    PeopleState last = v.state();
    bool wasPausing = false;
    for (int i = 0; i < 240 * 30; ++i) {
      SceneFrame();
      if (v.state() == PeopleState::Visit && last != PeopleState::Visit)
        life.tours.push_back(v.targetRoom()->index());
      if (v.pausing()) {
        if (!wasPausing) {
          life.pauses.push_back(v.curRoadIndex() - 1);
          life.pauseLength.push_back(0.f);
        }
        const float before = life.pauseLength.back();
        life.pauseLength.back() += kDt;
        if (before < 0.5f && life.pauseLength.back() >= 0.5f && FacesNearestTreasure(v)) ++life.facingExhibit;
      }
      wasPausing = v.pausing();
      if (v.nav()->enabled() && !Museum().navArea()->walkable(v.transform().position()))
        life.offTheMap = true;
      last = v.state();
      if (!v.game_object().active_self()) {
        life.pooled = true;
        EXPECT_EQ(v.state(), PeopleState::Leave);
        EXPECT_EQ(v.transform().parent(), ObjectPool::Instance().PoolTrans());
        break;
      }
    }
    life.tickets = static_cast<int>(tickets.messages().size());
    return life;
  }
};

TEST_F(VisitorTest, ToursTheBoughtRoomPausingOnlyAtStopsWhoseKindIsShown) {
  struct Case {
    const char* name;
    std::initializer_list<int> rooms;
    std::initializer_list<int> shown;
    std::vector<int> pauses;
  };
  // Room 1 stops at road points 2, 4, 5, 7, 9 to look at 104, 105, 102, 101, 103.
  const Case cases[] = {
      {"only the second kind of the visit order", {0}, {105}, {4}},
      {"the tea bowl, fourth in the order", {0}, {101}, {7}},
      {"every kind", {0}, {101, 102, 103, 104, 105}, {2, 4, 5, 7, 9}},
      {"room 3 stops at 2, 4, 6, 8, 10", {2}, {305, 303}, {6, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start(16);
    Open(c.rooms, c.shown);
    const double before = CurrencyMgr::Instance().OffsetGold();
    const double ticket = WorldMgr::Instance().worldInfo().showRoomInfo().SecondIncome() * 15.0;
    const Life life = Follow();
    EXPECT_TRUE(life.pooled);
    EXPECT_EQ(life.tickets, 1);
    EXPECT_NEAR(CurrencyMgr::Instance().OffsetGold(), before + ticket, 0.5 + 1e-9);
    EXPECT_EQ(life.tours, std::vector<int>{*c.rooms.begin()}) << "one room: one tour, then out";
    EXPECT_EQ(life.pauses, c.pauses);
    for (float s : life.pauseLength) EXPECT_NEAR(s, 1.f, 2 * kDt);
    EXPECT_EQ(life.facingExhibit, static_cast<int>(c.pauses.size())) << "it turns to look at each exhibit";
    EXPECT_FALSE(life.offTheMap);
  }
}

TEST_F(VisitorTest, PaysOnceHoweverManyRoomsItToursAndMayGoOnToAnyBoughtRoom) {
  Start(16);
  Open({0, 1, 2, 3, 4}, {101, 201, 301, 401, 501});
  int longest = 0;
  bool sameRoomAgain = false;
  for (int n = 0; n < 14; ++n) {
    const Life life = Follow();
    ASSERT_TRUE(life.pooled);
    EXPECT_EQ(life.tickets, 1);
    ASSERT_FALSE(life.tours.empty());
    EXPECT_FALSE(life.offTheMap);
    longest = std::max(longest, static_cast<int>(life.tours.size()));
    for (std::size_t i = 1; i < life.tours.size(); ++i) sameRoomAgain |= life.tours[i] == life.tours[i - 1];
  }
  EXPECT_GE(longest, 3) << "with five rooms bought, half the visitors go on after each tour";
  EXPECT_TRUE(sameRoomAgain) << "the next room is drawn among all bought rooms";
}

TEST_F(VisitorTest, WithNoRoomBoughtAVisitorPaysAndLeaves) {
  Start(16);
  const Life life = Follow();
  EXPECT_TRUE(life.pooled);
  EXPECT_EQ(life.tickets, 1);
  EXPECT_TRUE(life.tours.empty());
}

TEST_F(VisitorTest, LeavingVisitorsAreReusedByLaterSpawns) {
  Start(16);
  Open({0}, {101});
  for (int n = 0; n < 16; ++n) Follow();
  // One visitor at a time: at most one instance of each model was ever made.
  std::size_t idle = 0;
  for (int m = 1; m <= ShowRoomView::VISITOR_MODELS; ++m) {
    const std::size_t k = ObjectPool::Instance().IdleCount(std::to_string(m) + "(Clone)");
    EXPECT_LE(k, 1u) << m;
    idle += k;
  }
  EXPECT_EQ(idle, ObjectPool::Instance().PoolTrans()->child_count());
}

}  // namespace
}  // namespace curio::testing
