// The shipped world template against the map, warehouse and car code: every child path the
// views look up is there, and the first search lays out on it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/scene/collider.h"
#include "engine/ui/sprites.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/ware_house_info.h"
#include "game/model/world_info.h"
#include "game/scene/car_proxy.h"
#include "game/scene/map_square.h"
#include "game/scene/map_view.h"
#include "game/scene/ware_house_view.h"
#include "game/scene/world_components.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/window_components.h"
#include "tests/game/scene/map_ware_fixture.h"

namespace curio::testing {
namespace {

// Runs the map and warehouse fixture on the shipped content, so a path missing from the real world
// template shows up here.
class ShippedMapWareTest : public MapWareTest {
 protected:
  // The base set-up runs first so that the content root set here is the one in force when a test
  // calls Init. Components are registered before any test builds the world, and sprites held from
  // before the change of root are dropped.
  void SetUp() override {
    MapWareTest::SetUp();
    RegisterWorldComponents();
    RegisterWindowComponents();
    engine::Resources::set_root(GameContentDir());
    engine::Sprites::clear();
  }
};

TEST_F(ShippedMapWareTest, WorldTemplateHoldsEveryPartTheViewsFind) {
  // Opened before Init, because the lines of interest are logged while the world is being built.
  engine::LogCapture log;
  WorldViewMgr::Instance().Init();
  WorldView* world = WorldViewMgr::Instance().worldView();
  ASSERT_NE(world, nullptr);
  // Only lines containing these texts fail the test; other logging is allowed. The match is a
  // case-sensitive substring, so any line with "Car" in it counts, even inside a longer word.
  for (const engine::LogLine& entry : log.lines()) {
    const std::string& line = entry.text;
    // The map, warehouse and car parts log nothing while they are found and painted.
    EXPECT_EQ(line.find("MapSquare"), std::string::npos) << line;
    EXPECT_EQ(line.find("Map:"), std::string::npos) << line;
    EXPECT_EQ(line.find("WareHouse"), std::string::npos) << line;
    EXPECT_EQ(line.find("Car"), std::string::npos) << line;
    EXPECT_EQ(line.find("Failed Load_Material"), std::string::npos) << line;
  }
  MapView* map = world->mapView();
  ASSERT_NE(map, nullptr);
  // Asserted before the loop, which then asks for squares 0 to 4.
  ASSERT_EQ(map->squareCount(), 5);
  for (int i = 0; i < 5; ++i) {
    MapSquare* sq = map->square(i);
    ASSERT_NE(sq, nullptr);
    EXPECT_NE(sq->btnSearch(), nullptr);
    EXPECT_NE(sq->btnUnlock(), nullptr);
    EXPECT_NE(sq->txtUnlockLevel(), nullptr);
    EXPECT_NE(sq->txtsearchPrice(), nullptr);
    EXPECT_NE(sq->unlockFX(), nullptr);
  }
  ASSERT_NE(world->car(), nullptr);
  EXPECT_NE(world->car()->GetCarGOPos(), nullptr);
  WareHouseView* wh = world->wareHouseView();
  ASSERT_NE(wh, nullptr);
  EXPECT_NE(wh->door(), nullptr);
  EXPECT_NE(wh->GetFlyPoint(), nullptr);
  EXPECT_NE(wh->GetWareHouseCameraPoint2(), nullptr);
}

TEST_F(ShippedMapWareTest, FirstSearchLaysOutTheTeaBowlInTheShippedWarehouse) {
  WorldViewMgr::Instance().Init();
  WareHouseView* wh = WorldViewMgr::Instance().worldView()->wareHouseView();
  ASSERT_NE(wh, nullptr);
  // Set before the search, because the warehouse lays itself out as soon as SetWareHouse sends its
  // message.
  BattleMgr::Instance().SetGuideIndex(2);
  // Capturing starts after Init, so only errors from laying out the search are counted. On failure
  // the first captured line is printed, whatever its level.
  engine::LogCapture log;
  World().wareHouseInfo().SetWareHouse(0);  // the scene root forwards RefreshWareHouse
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0)
      << (log.lines().empty() ? std::string() : log.lines()[0].text);
  const auto& tour = wh->GetFirstPiecePoint();
  // The tour has one stop for each of the tea bowl's two pieces.
  ASSERT_EQ(tour.size(), 2u);
  for (engine::Transform* piece : tour) {
    EXPECT_TRUE(piece->game_object().active_self());
    EXPECT_EQ(piece->game_object().tag(), "ItemPiece");
    // Without a collider a tap could not hit the piece, however well it is shown.
    EXPECT_NE(piece->game_object().get_component<engine::Collider>(), nullptr);
  }
}

// The warehouse's dressing (boards, yard, props) and a box's opened look only show: a collider
// among them would take a tap meant for a box, a piece or money behind it.
TEST_F(ShippedMapWareTest, WarehouseDressingAndOpenedBoxesHaveNoColliders) {
  WorldViewMgr::Instance().Init();
  WareHouseView* wh = WorldViewMgr::Instance().worldView()->wareHouseView();
  ASSERT_NE(wh, nullptr);
  ASSERT_NE(wh->itemGO(), nullptr);
  const engine::Transform& root = wh->itemGO()->transform();
  std::vector<const engine::Transform*> showOnly;
  if (const engine::Transform* d = root.find("BG/changku/Warehouse/Dressing")) showOnly.push_back(d);
  // A missing Dressing path leaves the list empty and stops the test here; otherwise the check
  // below would skip the dressing unnoticed.
  ASSERT_EQ(showOnly.size(), 1u);
  const engine::Transform* boxes = root.find("BoxRoot");
  ASSERT_NE(boxes, nullptr);
  for (const engine::Transform* box : boxes->children()) {
    // Every box needs its opened look under this name, and a box without one is reported by its
    // own name.
    const engine::Transform* opened = box->find(WareHouseView::OPENED_CHILD);
    ASSERT_NE(opened, nullptr) << box->game_object().name();
    showOnly.push_back(opened);
  }
  for (const engine::Transform* top : showOnly) {
    std::vector<engine::Collider*> colliders;
    // Colliders are gathered from the whole subtree, so a failure gives the name of its top object
    // and how many were found.
    top->game_object().get_components_in_children<engine::Collider>(colliders, true);
    EXPECT_TRUE(colliders.empty()) << top->game_object().name() << ": " << colliders.size();
  }
}

}  // namespace
}  // namespace curio::testing
