// The world scene root on the shipped world: what each mode shows, where the tutorial pointer
// stands at each step, the pointer's piece tour and the mode hand-shake's order.
#include "game/scene/world_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_info.h"
#include "game/model/world_mgr.h"
#include "game/scene/car_proxy.h"
#include "game/scene/map_view.h"
#include "game/scene/repair_room_view.h"
#include "game/scene/sell_room_view.h"
#include "game/scene/show_room_view.h"
#include "game/scene/ware_house_view.h"
#include "game/ui/window_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/world_fixture.h"

namespace curio::testing {
namespace {

using engine::Vec3;

bool Active(const char* path) {
  engine::GameObject* o = engine::Scene::current()->find(path);
  EXPECT_NE(o, nullptr) << path;
  return o != nullptr && o->active_self();
}

TEST_F(WorldTest, BuildsEveryPartAndStartsInTheMuseum) {
  Start();
  WorldView& v = View();
  EXPECT_NE(v.showRoomView(), nullptr);
  EXPECT_NE(v.repairRoomView(), nullptr);
  EXPECT_NE(v.repairTableView(), nullptr);
  EXPECT_NE(v.mapView(), nullptr);
  EXPECT_NE(v.wareHouseView(), nullptr);
  EXPECT_NE(v.sellView(), nullptr);
  EXPECT_NE(v.sellRoomView(), nullptr);
  EXPECT_NE(v.car(), nullptr);
  EXPECT_NE(v.carMovePoint(), nullptr);
  ASSERT_NE(v.mainBG(), nullptr);
  EXPECT_EQ(v.mainBG()->name(), "2");
  // The world is turned as one piece.
  EXPECT_NEAR(v.itemGO()->transform().euler_angles().y, WorldViewMgr::WORLD_ROTATION_Y, 1e-3f);
  for (const char* hidden : {"World/Map", "World/WareHouse", "World/RepairView", "World/ShopView"})
    EXPECT_FALSE(Active(hidden)) << hidden;
  for (const char* shown : {"World/ShowRoom", "World/RepairRoom", "World/ShopRoom", "World/2"})
    EXPECT_TRUE(Active(shown)) << shown;
}

// The program's start leaves the warehouse out of the world's first frame; whatever reaches for
// it first (the build after that frame, a mode change, a scene point, a message) builds it, once,
// in the place and state a whole build gives it.
TEST_F(WorldTest, WarehouseLeftOutAtTheStartIsBuiltByWhateverWantsItFirst) {
  auto children = [] {
    std::vector<std::string> names;
    for (engine::Transform* c : View().itemGO()->transform().children())
      names.push_back(c->game_object().name());
    return names;
  };
  Start();
  const std::vector<std::string> whole = children();
  struct Case {
    const char* what;
    std::function<void()> reach;
    bool shown;  // the warehouse is on screen afterwards
    bool quiet;  // nothing is logged as an error (a lay-out without a search's item is)
  };
  const Case cases[] = {
      {"the build after the first frame", [] { WorldViewMgr::Instance().FinishBuild(); }, false, true},
      {"a search begins", [this] { SwitchTo(BattleState::Search); }, true, true},
      {"the fly point", [] { EXPECT_NE(WorldViewMgr::Instance().GetFlyPoint(), nullptr); }, false, true},
      {"a new lay-out", [] { Send::SendMsg(SendType::RefreshWareHouse); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    engine::LogCapture log;
    Start(13, /*deferHidden=*/true);
    EXPECT_EQ(Find("World/WareHouse"), nullptr);
    EXPECT_FALSE(View().built());
    EXPECT_NE(Find("World/ShowRoom"), nullptr);
    Frame();
    c.reach();
    EXPECT_TRUE(View().built());
    ASSERT_NE(View().wareHouseView(), nullptr);
    EXPECT_EQ(children(), whole);
    EXPECT_EQ(Active("World/WareHouse"), c.shown);
    EXPECT_NE(Find("World/WareHouse/ItemPoints/BoxItem"), nullptr);
    WorldViewMgr::Instance().FinishBuild();
    EXPECT_EQ(children(), whole);  // built once
    if (c.quiet) {
      EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    }
  }
}

TEST_F(WorldTest, EachModeShowsItsOwnParts) {
  Start(13);
  struct Case {
    BattleState mode;
    bool map, wareHouse, repairView, shopView, repairRoom, shopRoom, bg;
  };
  // Search after Map: the repair room, sell room and background stay as Map left them.
  const Case cases[] = {
      {BattleState::Map, true, false, false, false, false, false, false},
      {BattleState::Search, false, true, false, false, false, false, false},
      {BattleState::Show, false, false, false, false, true, true, true},
      {BattleState::Repair, false, false, true, false, false, false, false},
      {BattleState::Show, false, false, false, false, true, true, true},
      {BattleState::Sell, false, false, false, true, false, false, false},
      {BattleState::Show, false, false, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SwitchTo(c.mode);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(Active("World/Map"), c.map);
    EXPECT_EQ(Active("World/WareHouse"), c.wareHouse);
    EXPECT_EQ(Active("World/RepairView"), c.repairView);
    EXPECT_EQ(Active("World/ShopView"), c.shopView);
    EXPECT_EQ(Active("World/RepairRoom"), c.repairRoom);
    EXPECT_EQ(Active("World/ShopRoom"), c.shopRoom);
    EXPECT_EQ(Active("World/2"), c.bg);
  }
}

TEST_F(WorldTest, PointerStandsOnTheTargetOfEachTutorialStep) {
  Start(13);
  MessageRecorder desc({SendType::SetDesc});
  // A repair table for step 4 (the repair room lays its tables out itself later).
  engine::Transform* tableRoot = &Find("World/RepairRoom/TableRoot")->transform();
  engine::GameObject& table = scene_->create("ShowTable", tableRoot);
  table.transform().set_local_position(Vec3(-1.f, 0.f, 1.75f));
  BattleMgr::Instance().SetCanGuideShop(true);

  struct Case {
    int index;
    engine::Transform* target;  // nullptr: hidden
    int dialog;                 // -1: none
  };
  WorldView& v = View();
  const Case cases[] = {
      {0, v.car()->GetCarGOPos(), 0},
      {1, v.mapView()->GetFirstPoint(), 1},
      {2, nullptr, -1},
      {4, &table.transform(), 4},
      {6, v.GetMainRoom(), -1},
      {8, v.showRoomView()->GetFirstRoom(), 5},
      {12, v.GetLinePoint(), 10},
      {13, nullptr, -1},
      {14, v.sellRoomView()->GetGuidePoint(), 12},
      {16, nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    desc.clear();
    BattleMgr::Instance().SetGuideIndex(c.index);
    Send::SendMsg(SendType::RefreshGuide);
    EXPECT_EQ(Guide().active_self(), c.target != nullptr);
    if (c.target) {
      // On the target (a button: its top edge), then 0.05 nearer in the world's own z.
      const Vec3 expected =
          WorldView::PointerTip(*c.target) + v.itemGO()->transform().transform_direction(Vec3(0, 0, -0.05f));
      const Vec3 at = Guide().transform().position();
      EXPECT_NEAR(at.x, expected.x, 1e-3f);
      EXPECT_NEAR(at.y, expected.y, 1e-3f);
      EXPECT_NEAR(at.z, expected.z, 1e-3f);
      EXPECT_FLOAT_EQ(Guide().transform().local_scale().x, WorldView::GUIDE_SCALE);
    }
    if (c.dialog >= 0) {
      EXPECT_EQ(desc.messages(), std::vector<std::string>{"SetDesc[" + std::to_string(c.dialog) + "]"});
      EXPECT_TRUE(WindowMgr::Instance().IsOpen("DialogWindow"));
    } else {
      EXPECT_TRUE(desc.messages().empty());
    }
    WindowMgr::Instance().CloseWindow("DialogWindow");
  }
}

TEST_F(WorldTest, EveryTargetOfTheTutorialTableResolvesInTheShippedWorld) {
  Start(13);
  // What the player has done by then: a found piece (its repair table) and, at PickPieces, a
  // warehouse laid out for the first search.
  ItemMgr::Instance().infoList()[0]->AddPiece(true, 0);
  View().repairRoomView()->RefreshShowTable();
  BattleMgr::Instance().SetGuide(GuideStep::PickPieces);
  WorldMgr::Instance().worldInfo().wareHouseInfo().SetWareHouse(0);
  WorldView& v = View();
  for (const GuideStepRow& row : GuideTable()) {
    SCOPED_TRACE(GuideStepName(row.step));
    if (row.pointer != GuideTarget::None) {
      EXPECT_NE(v.PointerTarget(row.pointer), nullptr);
    }
    if (row.startPose != GuideTarget::None) {
      EXPECT_NE(v.CameraTarget(row.startPose), nullptr);
    }
    if (row.museumGlide != GuideTarget::None) {
      EXPECT_NE(v.CameraTarget(row.museumGlide), nullptr);
    }
  }
}

TEST_F(WorldTest, SellStepWithoutTheShopGuideHidesThePointerAndOpensNoDialog) {
  Start(14);
  MessageRecorder desc({SendType::SetDesc});
  ASSERT_FALSE(BattleMgr::Instance().CanGuideShop());
  Send::SendMsg(SendType::RefreshGuide);
  EXPECT_FALSE(Guide().active_self());
  EXPECT_TRUE(desc.messages().empty());
  // SetCameraToSell places it all the same.
  Send::SendMsg(SendType::SetCameraToSell);
  EXPECT_TRUE(Guide().active_self());
  EXPECT_EQ(desc.messages(), std::vector<std::string>{"SetDesc[12]"});
}

TEST_F(WorldTest, SavedStepThreeRestartsOnTheCarButtonWithTheFirstText) {
  engine::PrefsStore::current().set_int(BattleMgr::GUIDE_INDEX, 3);
  MessageRecorder desc({SendType::SetDesc});
  Start(3);
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 0);
  ASSERT_TRUE(Guide().active_self());
  EXPECT_EQ(desc.messages(), std::vector<std::string>{"SetDesc[0]"});
  // The arrow hangs down to the button's top edge: on screen its tip is above the "GO!" label
  // and within the button's width.
  Run(0.1f);
  engine::Transform& button = *View().car()->GetCarGOPos();
  const engine::UiRect r = button.game_object().get_component<engine::RectTransform>()->rect();
  const engine::Camera* cam = CameraMgr::Instance().m_camera();
  auto px = [&](Vec3 local) {
    const Vec3 p = cam->world_to_screen_point(button.transform_point(local), float(kW), float(kH));
    return engine::Vec2(p.x, p.y);
  };
  const engine::Vec2 tip = [&] {
    const Vec3 p = cam->world_to_screen_point(Guide().transform().position(), float(kW), float(kH));
    return engine::Vec2(p.x, p.y);
  }();
  const engine::Vec2 topLeft = px(Vec3(r.min.x, r.max.y, 0.f));
  const engine::Vec2 topRight = px(Vec3(r.max.x, r.max.y, 0.f));
  EXPECT_LT(tip.y, std::min(topLeft.y, topRight.y));
  EXPECT_GT(tip.x, topLeft.x);
  EXPECT_LT(tip.x, topRight.x);
}

TEST_F(WorldTest, PieceTourPointsAtAPieceStillThereWhateverThePlayerPicked) {
  Start(13);
  BattleMgr::Instance().SetGuideIndex(2);
  MessageRecorder desc({SendType::SetDesc});
  std::vector<engine::Transform*> pieces;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& p = scene_->create("Piece" + std::to_string(i));
    p.transform().set_position(Vec3(float(i), 0.5f, 2.f));
    pieces.push_back(&p.transform());
  }
  auto pick = [&](int i) {
    pieces[std::size_t(i)]->game_object().set_active(false);
    WorldViewMgr::Instance().NextSearchGuide();
  };
  auto pointsAt = [&](int i) {
    return Guide().active_self() &&
           glm::distance(Guide().transform().position(), pieces[std::size_t(i)]->position()) < 1e-4f;
  };
  WorldViewMgr::Instance().SetGuide(pieces);
  EXPECT_EQ(desc.messages(), std::vector<std::string>{"SetDesc[3]"});
  EXPECT_FLOAT_EQ(Guide().transform().local_scale().x, WorldView::GUIDE_SEARCH_SCALE);
  EXPECT_TRUE(pointsAt(0));
  // The player picks the second piece, not the one pointed at: the pointer stays on the first.
  pick(1);
  EXPECT_TRUE(pointsAt(0));
  pick(0);
  EXPECT_TRUE(pointsAt(2));
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 2);
  pick(2);
  EXPECT_FALSE(Guide().active_self());
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 3);
}

TEST_F(WorldTest, PieceTourOfASecondVisitToursThatVisitsPieces) {
  Start(13);
  BattleMgr::Instance().SetGuideIndex(2);
  MessageRecorder desc({SendType::SetDesc});
  engine::GameObject& first = scene_->create("First");
  engine::GameObject& second = scene_->create("Second");
  first.transform().set_position(Vec3(0.f, 0.5f, 2.f));
  second.transform().set_position(Vec3(3.f, 0.5f, 2.f));
  WorldViewMgr& world = WorldViewMgr::Instance();
  world.SetGuide({&first.transform()});
  // The first visit ended with its piece still in place (the magnifiers ran out); the next
  // lay-out hid it and showed another.
  first.set_active(false);
  world.SetGuide({&second.transform()});
  ASSERT_TRUE(Guide().active_self());
  EXPECT_NEAR(glm::distance(Guide().transform().position(), second.transform().position()), 0.f, 1e-4f);
  EXPECT_EQ(desc.messages(), (std::vector<std::string>{"SetDesc[3]", "SetDesc[3]"}));
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 2);
}

TEST_F(WorldTest, ModeHandShakePlacesTheRigBeforeTheCoverLiftsAndTheViewsBeforeTheCallReturns) {
  Start(13);
  MessageRecorder order({SendType::ChangeMode, SendType::CloseBlack});
  std::optional<engine::Vec3> rigAtCloseBlack;
  std::function<void(Payload)> atClose = [&](Payload) {
    rigAtCloseBlack = CameraMgr::Instance().rig()->position();
  };
  Send::RegisterMsg(SendType::CloseBlack, BroadcastCallBack::Of(&atClose));
  BattleMgr::Instance().SwitchState(BattleState::Map);
  EXPECT_EQ(order.messages(), std::vector<std::string>{"ChangeMode[true]"});
  EXPECT_FALSE(CameraMgr::Instance().canCtrl());  // the switch took the camera's input away
  EXPECT_FALSE(Active("World/Map"));              // nothing moves while the cover fades in
  Send::SendMsg(SendType::ChangeCameraMode);
  Send::UnregisterMsg(SendType::CloseBlack, BroadcastCallBack::Of(&atClose));
  // The camera answers inside the ChangeCameraMode delivery, once.
  EXPECT_EQ(order.messages(), (std::vector<std::string>{"ChangeMode[true]", "CloseBlack[false]"}));
  // Already in the map's pose (its camera point, slid across the view to frame the squares).
  ASSERT_TRUE(rigAtCloseBlack);
  EXPECT_LT(glm::distance(*rigAtCloseBlack, CameraMgr::Instance().rig()->position()), 1e-3f);
  EXPECT_LT(glm::distance(*rigAtCloseBlack, View().mapView()->GetCameraPoint()->position()), 3.f);
  EXPECT_TRUE(Active("World/Map"));
  EXPECT_FALSE(Active("World/2"));
}

TEST_F(WorldTest, MissingWorldTemplateIsLoggedAndTheFacadeAnswersNeutrally) {
  StartGameModel();
  engine::Resources::set_root("/nonexistent-content");
  engine::LogCapture log;
  WorldViewMgr::Instance().Init();
  EXPECT_EQ(WorldViewMgr::Instance().worldView(), nullptr);
  EXPECT_GT(log.count(engine::LogLevel::Error), 0);
  WorldViewMgr& world = WorldViewMgr::Instance();
  EXPECT_EQ(world.GetCameraPoint(), nullptr);
  EXPECT_EQ(world.GetMainRoom(), nullptr);
  EXPECT_TRUE(world.GetFirstPiecePoint().empty());
  world.NextSearchGuide();  // no world, no crash
}

}  // namespace
}  // namespace curio::testing

namespace curio::testing {
namespace {

// The shipped world against the camera's numbers: what each mode's pose must show lands on the
// screen (x and y within it, in front of the camera).
TEST_F(WorldTest, ShippedWorldIsFramedByEachModesCameraPose) {
  Start(13);
  CameraMgr& cam = CameraMgr::Instance();
  WorldView& v = View();
  auto onScreen = [](const engine::Camera* c, const Vec3& p) {
    const Vec3 s = c->world_to_screen_point(p, float(kW), float(kH));
    return s.z > 0.f && s.x >= 0.f && s.x <= float(kW) && s.y >= 0.f && s.y <= float(kH);
  };
  // The default pose sees the van and its button.
  EXPECT_TRUE(onScreen(cam.m_camera(), v.car()->GetCarGOPos()->position()));
  // Every room, the hall, the line and the sell room can be brought on screen by panning.
  for (int i = 0; i < 5; ++i) {
    const Vec3 room = v.GetRoomPos(i);
    cam.rig()->set_position(
        Vec3(std::clamp(room.x + 0.1f, CameraMgr::SHOW_LOWEST_X, CameraMgr::SHOW_HIGHEST_X), cam.defaultY(),
             std::clamp(room.z - 11.1f, CameraMgr::SHOW_LOWEST_Z, CameraMgr::SHOW_HIGHEST_Z)));
    EXPECT_TRUE(onScreen(cam.m_camera(), room)) << "room " << i;
  }
  // The map's pose sees square 0; the repair pose sees the whole drag area; the warehouse's
  // second pose sees every slot and box; the sell pose sees the counter's canvas.
  SwitchTo(BattleState::Map);
  EXPECT_TRUE(onScreen(cam.m_camera(), v.mapView()->GetFirstPoint()->position()));
  SwitchTo(BattleState::Show);
  SwitchTo(BattleState::Repair);
  for (float x : {CameraMgr::REPAIR_LOWEST_X, CameraMgr::REPAIR_HIGHEST_X})
    for (float z : {CameraMgr::REPAIR_LOWEST_Z, CameraMgr::REPAIR_HIGHEST_Z})
      EXPECT_TRUE(onScreen(cam.m_camera(), Vec3(x, 0.55f, z))) << x << "," << z;
  SwitchTo(BattleState::Show);
  SwitchTo(BattleState::Sell);
  EXPECT_TRUE(onScreen(cam.m_camera(), Find("World/ShopView/Canvas/btnSell")->transform().position()));
  SwitchTo(BattleState::Show);
  SwitchTo(BattleState::Map);
  SwitchTo(BattleState::Search);
  Run(1.1f);
  WareHouseView& wh = *v.wareHouseView();
  for (engine::Transform* root : {wh.outItemRoot(), wh.boxItemRoot(), wh.boxRoot()})
    for (engine::Transform* t : root->children())
      EXPECT_TRUE(onScreen(cam.m_wareHouseCamera(), t->position())) << t->game_object().name();
  // The pointer faces the rig.
  Guide().set_active(true);
  Frame();
  const engine::Quat a = Guide().transform().rotation();
  const engine::Quat b = cam.rig()->rotation();
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f);
}

}  // namespace
}  // namespace curio::testing
