// The repair room on the shipped world: 25 dotted squares, and a table on square k for item k
// once a piece of it was found, made once, sparkling while every piece is at hand.
#include "game/scene/repair_room_view.h"

#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/scene/show_table.h"
#include "tests/game/scene/world_fixture.h"

namespace curio::testing {
namespace {

class RepairRoomTest : public WorldTest {
 protected:
  RepairRoomView& Room() { return *WorldViewMgr::Instance().worldView()->repairRoomView(); }
  engine::Transform& Tables() { return scene_->find("World/RepairRoom/TableRoot")->transform(); }
};

TEST_F(RepairRoomTest, TablesStandOnTheirItemsSquareOnceAndSparkleWhenRepairable) {
  Start();
  EXPECT_EQ(scene_->find("World/RepairRoom/PointRoot")->transform().children().size(), 25u);
  EXPECT_EQ(Room().GetFirstTable(), nullptr);

  auto& items = ItemMgr::Instance().infoList();
  ItemInfo& tea = *items[0];
  ItemInfo& fourth = *items[3];
  fourth.AddPiece(true, 0);
  tea.AddPiece(true, 0);
  tea.AddPiece(true, 1);  // every piece of the tea bowl (two pieces) is at hand
  Room().RefreshShowTable();
  Room().RefreshShowTable();

  engine::Transform& tables = Tables();
  ASSERT_EQ(tables.children().size(), 2u);
  // Tables are made in item-list order: item 0 first, on square 0; item 3 on square 3.
  ShowTable* first = tables.child(0)->game_object().get_component<ShowTable>();
  ShowTable* second = tables.child(1)->game_object().get_component<ShowTable>();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->CheckInfo(&tea));
  EXPECT_TRUE(second->CheckInfo(&fourth));
  EXPECT_EQ(tables.child(0)->local_position(), engine::Vec3(-1.f, 0.002f, 1.75f));
  EXPECT_EQ(tables.child(1)->local_position(), engine::Vec3(0.5f, 0.002f, 1.75f));
  EXPECT_EQ(
      tables.child(0)->find("Map/imgItem")->game_object().get_component<engine::SpriteRenderer>()->sprite,
      std::to_string(tea.Index()));
  EXPECT_EQ(Room().GetFirstTable(), tables.child(0));

  auto sparkling = [](engine::Transform* table) {
    return table->find("FxCanFix")->game_object().active_self();
  };
  EXPECT_TRUE(sparkling(tables.child(0)));
  EXPECT_FALSE(sparkling(tables.child(1)));
  Room().CloseTableFX(&tea);
  EXPECT_FALSE(sparkling(tables.child(0)));
}

TEST_F(RepairRoomTest, TableOfItemKStandsOnSquareK) {
  Start();
  const auto& items = ItemMgr::Instance().infoList();
  ASSERT_EQ(items.size(), 25u);
  struct Case {
    std::size_t item;
    engine::Vec3 at;
  };
  const Case cases[] = {{0, {-1.f, 0.002f, 1.75f}}, {5, {-1.f, 0.002f, 1.25f}}, {24, {1.f, 0.002f, -0.25f}}};
  for (const Case& c : cases) items[c.item]->AddPiece(true, 0);
  Room().RefreshShowTable();
  engine::Transform& tables = Tables();
  ASSERT_EQ(tables.children().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(
        tables.child(i)->game_object().get_component<ShowTable>()->CheckInfo(items[cases[i].item].get()));
    EXPECT_EQ(tables.child(i)->local_position(), cases[i].at) << "item " << cases[i].item;
  }
}

}  // namespace
}  // namespace curio::testing
