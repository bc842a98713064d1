// The museum on the shipped world: buy buttons that follow the gold, treasures and their
// placement effect, buying a room, and the collect button with its coin flight.
#include "game/scene/show_room_view.h"

#include <cmath>

#include "engine/scene/nav_area.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/model/show_room_info.h"
#include "game/scene/show_room_proxy.h"
#include "game/ui/desc_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/world_fixture.h"

namespace curio::testing {
namespace {

class ShowRoomViewTest : public WorldTest {
 protected:
  static ShowRoomView& Museum() { return *View().showRoomView(); }
  static ShowRoomProxy& Room(int i) { return *Museum().GetProxy(i); }
  static AreaItemInfo& Area(int i) { return *AreaMgr::Instance().areaInfoList()[i]; }
  static std::string Sprite(ShowRoomProxy& room) {
    const engine::Sprite* s = room.btnUnlock()->get_component<engine::Image>()->sprite();
    return s ? s->name : "";
  }
  static bool Shown(engine::Button* b) { return b->game_object().active_in_hierarchy(); }
  // Placement effects alive in the scene (they are spawned as roots named after the template).
  int ShowFXCount() const {
    int n = 0;
    for (engine::Transform* root : scene_->roots())
      if (root->game_object().name() == "ShowFX" && !root->game_object().is_destroyed()) ++n;
    return n;
  }
  // A kind goes on its stand as the exhibition window does it.
  static void Display(ItemInfo& kind) {
    kind.AddItem();
    kind.SetShow(1);
    AreaMgr::Instance().SetShow(&kind);
  }
};

TEST_F(ShowRoomViewTest, BuyButtonTurnsGoldOnTheGoldChangeThatReachesThePrice) {
  Start(16);
  CurrencyMgr::Instance().SetGold(499);
  AreaMgr::Instance().Unlock(1);  // the map square of room 2 (500 gold); raises RefreshRoom
  ShowRoomProxy& room = Room(1);
  ASSERT_TRUE(Shown(room.btnUnlock()));
  EXPECT_EQ(room.txtPrice()->text(), "500");
  EXPECT_EQ(Sprite(room), "anniu 4");
  CurrencyMgr::Instance().SetGold(500);  // nothing but the GoldChange message
  EXPECT_EQ(Sprite(room), "anniu 2");
  CurrencyMgr::Instance().SetGold(20);
  EXPECT_EQ(Sprite(room), "anniu 4");
  // Locked squares and the first room (bought from the areas window) show no buy button.
  EXPECT_FALSE(Shown(Room(2).btnUnlock()));
  AreaMgr::Instance().Unlock(0);
  EXPECT_FALSE(Shown(Room(0).btnUnlock()));
}

TEST_F(ShowRoomViewTest, BuyingARoomPaysFliesThereAndOpensIt) {
  Start(16);
  AreaMgr::Instance().Unlock(1);
  MessageRecorder rec({SendType::EnableTips, SendType::UnlockRefreshArea, SendType::UnlockRoom});
  CurrencyMgr::Instance().SetGold(499);
  Room(1).btnUnlock()->click();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"EnableTips[enum]"});
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 499);
  EXPECT_FALSE(Area(1).AreaUnlock());

  rec.clear();
  CurrencyMgr::Instance().SetGold(700);
  Room(1).btnUnlock()->click();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 200);
  EXPECT_TRUE(Area(1).AreaUnlock());
  EXPECT_EQ(engine::Analytics::current().recent().back(), "UnlockRoom:102");
  Run(0.5f);  // the camera's flight, then UnlockRoom [1]
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"UnlockRefreshArea[1]", "UnlockRoom[1]"}));
  EXPECT_TRUE(Room(1).unlockRoom()->active_self());
  EXPECT_FALSE(Room(1).lockRoom()->active_self());
  EXPECT_TRUE(Room(1).fxUnlock()->is_playing());
  // A second press on a bought room does nothing.
  Room(1).TryUnlock();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 200);
}

TEST_F(ShowRoomViewTest, PlacingAKindSparklesOnlyAtItsTreasureAndTakingItOffHidesItQuietly) {
  Start(16);
  Area(0).SetAreaUnlock(true);
  Area(1).SetAreaUnlock(true);
  Museum().RefreshRoom();
  Room(0).Refresh(nullptr, true);
  Room(1).Refresh(nullptr, true);
  ItemMgr& items = ItemMgr::Instance();
  ItemInfo& vase = *items.GetInfoByIndex(102);
  engine::Transform& treasures = *Room(0).treasureRoot();
  engine::GameObject& vaseGO = treasures.find("CeladonVase")->game_object();
  EXPECT_FALSE(vaseGO.active_self());

  Display(vase);
  Museum().RefreshShow(&vase, true);
  EXPECT_TRUE(vaseGO.active_self());
  EXPECT_FALSE(treasures.find("TeaBowl")->game_object().active_self());
  ASSERT_EQ(ShowFXCount(), 1);
  for (engine::Transform* root : scene_->roots())
    if (root->game_object().name() == "ShowFX") {
      const engine::Vec3 at = Room(0).fxPoints()->child(1)->position();
      EXPECT_LT(glm::length(root->position() - at), 1e-4f);
    }
  // A refresh of the room for another reason shows the same treasures and no effect.
  Room(0).Refresh(nullptr, true);
  EXPECT_EQ(ShowFXCount(), 1);
  Run(3.f);
  EXPECT_EQ(ShowFXCount(), 0) << "the effect removes itself";

  vase.CancelShow(1);
  AreaMgr::Instance().CancelShow(&vase);
  Museum().RefreshShow(&vase, false);
  EXPECT_FALSE(vaseGO.active_self());
  EXPECT_EQ(ShowFXCount(), 0);
}

TEST_F(ShowRoomViewTest, CollectFliesTenToFiftyCoinsAndHidesWhenNothingIsLeft) {
  Start(16);
  CurrencyMgr& currency = CurrencyMgr::Instance();
  engine::Button& collect = *Museum().btnCollect();
  EXPECT_FALSE(Shown(&collect));
  MessageRecorder rec({SendType::ShowFlyCoin});
  struct Case {
    double offset;
    int coins;
  };
  for (Case c : {Case{7.9, 10}, Case{1234, 50}, Case{23, 23}}) {
    SCOPED_TRACE(c.offset);
    currency.SetGold(100);
    currency.SetOffsetGold(c.offset);
    ASSERT_TRUE(Shown(&collect));
    EXPECT_EQ(Museum().txtGold()->text(), ToolMgr::Instance().ACNum(currency.OffsetGold(), true, false, 3));
    rec.clear();
    collect.click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.messages()[0].ends_with("," + std::to_string(c.coins) + "]")) << rec.messages()[0];
    EXPECT_EQ(currency.Gold(), 100 + std::round(c.offset));
    EXPECT_EQ(currency.OffsetGold(), 0);
    EXPECT_FALSE(Shown(&collect));
  }
  EXPECT_EQ(ShowRoomView::FlyCoinCount(7.9), 10);
  EXPECT_EQ(ShowRoomView::FlyCoinCount(50.99), 50);
  EXPECT_EQ(ShowRoomView::FlyCoinCount(1234), 50);
  // Cleared elsewhere (the line upgrade collects first): the button goes away with it.
  currency.SetOffsetGold(300);
  ASSERT_TRUE(Shown(&collect));
  Send::SendMsg(SendType::UpgradeLine);
  EXPECT_EQ(currency.OffsetGold(), 0);
  EXPECT_FALSE(Shown(&collect));
  // Auto-collect hides it too.
  currency.SetOffsetGold(40);
  Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_FALSE(Shown(&collect));
}

TEST_F(ShowRoomViewTest, EachStopOfAVisitRoadFacesTheKindItIsCountedFor) {
  Start(16);
  ShowRoomInfo& line = WorldMgr::Instance().worldInfo().showRoomInfo();
  for (int room = 0; room < AreaMgr::ROOM_COUNT; ++room) {
    SCOPED_TRACE(room);
    engine::Transform& road = *Room(room).GetRoad();
    const std::vector<int>& stops = AreaMgr::Instance().GetStops(room);
    ASSERT_GT(static_cast<int>(road.child_count()), stops.back());
    engine::Transform& treasures = *Room(room).treasureRoot();
    for (std::size_t n = 0; n < stops.size(); ++n) {
      const engine::Vec3 at = road.child(static_cast<std::size_t>(stops[n]))->position();
      // The nearest treasure to the stop is the n-th kind of the visit order.
      std::string nearest;
      float best = 1e9f;
      for (engine::Transform* t : treasures.children()) {
        const float d = glm::length(t->position() - at);
        if (d < best) best = d, nearest = t->game_object().name();
      }
      EXPECT_EQ(nearest, ItemMgr::Instance().GetInfoByIndex(line.GetShowList(room)[n])->Name())
          << "stop " << n;
    }
  }
}

TEST_F(ShowRoomViewTest, VisitorsStartAndEndTheirWalksOnTheWalkableMap) {
  Start(16);
  engine::NavArea& area = *Museum().navArea();
  ASSERT_TRUE(area.built());
  auto walkable = [&](const std::string& path) {
    return area.walkable(Find("World/ShowRoom/" + path)->transform().position());
  };
  for (const char* p :
       {"CreatePoints/Point1", "CreatePoints/Point2", "MuseumPoints/Point1", "MuseumPoints/Point2"})
    EXPECT_TRUE(walkable(p)) << p;
  for (int room = 0; room < AreaMgr::ROOM_COUNT; ++room) {
    engine::Transform& road = *Room(room).GetRoad();
    EXPECT_TRUE(area.walkable(road.child(0)->position())) << "room " << room;
    EXPECT_TRUE(area.walkable(road.child(road.child_count() - 1)->position())) << "room " << room;
    // The middle of a stand is not.
    EXPECT_FALSE(area.walkable(Room(room).treasureRoot()->child(0)->position())) << "room " << room;
  }
}

}  // namespace
}  // namespace curio::testing
