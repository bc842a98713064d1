// The camera rig on the shipped world: fitting the view, the start pose, the museum and
// warehouse hit tests by tag, panning within the bounds, fly-tos, the piece drag, the car
// button report and screen positions.
#include "game/scene/camera_mgr.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/collider.h"
#include "game/data/ref_item.h"
#include "game/economy/currency_mgr.h"
#include "game/model/area_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/map_info.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_info.h"
#include "game/scene/car_proxy.h"
#include "game/scene/light_mgr.h"
#include "game/scene/show_table.h"
#include "game/scene/ware_house_view.h"
#include "game/ui/window_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/world_fixture.h"

namespace curio::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(WorldTest, InitFitsTheViewToTheScreenShape) {
  struct Case {
    int w, h;
    float size, fov;    // fov < 0: the main camera's own
    float screenScale;  // UI units per pixel: a phone fits 750 across, a squat screen 1333 high
  };
  const Case cases[] = {{900, 1200, 2.5f, 70.f, 1333.333f / 1200.f},
                        {1080, 1920, 3.f, -1.f, 750.f / 1080.f},
                        {1080, 2400, 3.6f, 70.f, 750.f / 1080.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    TearDown();
    SetUp();
    engine::Input::set_screen(c.w, c.h, 1.f);
    Start();
    CameraMgr& cam = CameraMgr::Instance();
    EXPECT_FLOAT_EQ(cam.m_camera()->orthographic_size, c.size);
    EXPECT_FLOAT_EQ(cam.m_mainGuideCamera()->orthographic_size, c.size);
    const float fov = c.fov < 0 ? cam.m_camera()->field_of_view : c.fov;
    EXPECT_FLOAT_EQ(cam.m_wareHouseCamera()->field_of_view, fov);
    EXPECT_FLOAT_EQ(cam.m_fxCamera()->field_of_view, fov);
    EXPECT_NEAR(cam.screenScale(), c.screenScale, 1e-4f);
    EXPECT_FLOAT_EQ(cam.defaultSize(), c.size);
  }
}

TEST_F(WorldTest, ARotatedScreenRefitsTheViewInTheNextFrame) {
  engine::Input::set_screen(450, 800, 1.f);
  Start();
  CameraMgr& cam = CameraMgr::Instance();
  ASSERT_FLOAT_EQ(cam.m_camera()->orthographic_size, 3.f);
  const float ownFov = cam.m_camera()->field_of_view;
  engine::Input::set_screen(844, 390, 1.f);
  Frame();
  EXPECT_FLOAT_EQ(cam.m_camera()->orthographic_size, 2.5f);
  EXPECT_FLOAT_EQ(cam.defaultSize(), 2.5f);
  EXPECT_FLOAT_EQ(cam.m_wareHouseCamera()->field_of_view, 70.f);
  EXPECT_NEAR(cam.screenScale(), 750.f / 390.f, 1e-3f);
  // And back: the phone's fit again.
  engine::Input::set_screen(450, 800, 1.f);
  Frame();
  EXPECT_FLOAT_EQ(cam.m_camera()->orthographic_size, 3.f);
  EXPECT_FLOAT_EQ(cam.m_wareHouseCamera()->field_of_view, ownFov);
  EXPECT_NEAR(cam.screenScale(), 750.f / 450.f, 1e-4f);
}

TEST_F(WorldTest, InitTurnsOnTheMuseumCamerasAndFollowsTheTutorialLock) {
  Start();
  CameraMgr& cam = CameraMgr::Instance();
  EXPECT_TRUE(cam.m_camera()->enabled());
  EXPECT_TRUE(cam.m_mainGuideCamera()->enabled());
  EXPECT_FALSE(cam.m_wareHouseCamera()->enabled());
  EXPECT_FALSE(cam.m_fxCamera()->enabled());
  EXPECT_FALSE(cam.m_repairCamera()->enabled());
  EXPECT_TRUE(cam.guideLock);
  // The model's guide-index writes reach the camera through the installed hook.
  BattleMgr::Instance().SetGuideIndex(12);
  EXPECT_TRUE(cam.guideLock);
  BattleMgr::Instance().SetGuideIndex(13);
  EXPECT_FALSE(cam.guideLock);
  BattleMgr::Instance().SwitchState(BattleState::Map);
  EXPECT_FALSE(cam.canCtrl());
}

TEST_F(WorldTest, StartPoseFollowsTheResumedStep) {
  struct Case {
    int saved;
    bool sundries;
    const char* target;  // nullptr: the default pose
    bool withUi;
  };
  const Case cases[] = {{7, false, "World/ShowRoom/BG", false},
                        {10, false, "World/ShowRoom/RoomRoot/Room1", false},
                        {12, false, "World/ShowRoom/DoorLineRoot", false},
                        {14, true, "World/ShopRoom", true},
                        {14, false, nullptr, false},
                        {0, false, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    TearDown();
    SetUp();
    engine::PrefsStore::current().set_int(BattleMgr::GUIDE_INDEX, c.saved);
    StartGameModel();
    if (c.sundries) Send::SendMsg(SendType::GetSundries, {true, "RustyKey"});
    ObjectPool::Instance().Init();
    CameraMgr::Instance().Init();
    WorldViewMgr::Instance().Init();
    CameraMgr& cam = CameraMgr::Instance();
    Vec3 expected = cam.defaultPos();
    if (c.target)
      expected = Find(c.target)->transform().position() +
                 (c.withUi ? cam.showRoomOffsetWithUI : cam.showRoomOffsetWithoutUI) +
                 Vec3(0, cam.defaultY(), 0);
    ExpectNear(cam.rig()->position(), expected);
    // The follow holds the start pose rather than gliding back to the default one.
    ExpectNear(cam.targetPos(), expected);
  }
}

TEST_F(WorldTest, MuseumTapsActByTheTagOfTheHitCollider) {
  Start(13);
  MessageRecorder rec({SendType::ChangeMode, SendType::SetShowRoom, SendType::SetDesc});
  CameraMgr& cam = CameraMgr::Instance();
  BattleMgr& battle = BattleMgr::Instance();

  // Ticket line at step 12: the step advances, the dialog closes, the line window is asked for.
  battle.SetGuideIndex(12);
  {
    engine::LogCapture log;
    TapInMuseum(*Find("World/ShowRoom/DoorLineRoot"));
    EXPECT_EQ(battle.GuideIndex(), 13);
    EXPECT_TRUE(log.contains("LineWindow"));
  }
  // A room: fly there with the UI offset, then the exhibition window with the room's area id.
  engine::GameObject& room3 = *Find("World/ShowRoom/RoomRoot/Room3/Floor");
  TapInMuseum(room3);
  EXPECT_FALSE(cam.canCtrl());
  Run(0.3f);
  EXPECT_TRUE(cam.canCtrl());
  ExpectNear(cam.rig()->position(),
             room3.transform().position() + cam.showRoomOffsetWithUI + Vec3(0, cam.defaultY(), 0));
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"SetShowRoom[103]"});
  rec.clear();

  // The main hall at step 6: the step advances, the pointer hides, the areas window is asked for.
  battle.SetGuideIndex(6);
  {
    engine::LogCapture log;
    TapInMuseum(*Find("World/ShowRoom/BG"));
    EXPECT_EQ(battle.GuideIndex(), 7);
    EXPECT_FALSE(Guide().active_self());
    Run(0.3f);
    EXPECT_TRUE(log.contains("ShowMainWindow"));
  }
  // A repair table: its item goes to the repair mode.
  engine::GameObject& table = scene_->create("ShowTable", &Find("World/RepairRoom/TableRoot")->transform());
  table.set_tag("ShowTable");
  table.add_component<engine::BoxCollider>().size = Vec3(0.4f, 0.3f, 0.4f);
  ItemInfo* teaBowl = ItemMgr::Instance().GetInfoByName("TeaBowl");
  table.add_component<ShowTable>().SetData(teaBowl, false);
  TapInMuseum(table);
  EXPECT_EQ(battle.State(), BattleState::Repair);
  EXPECT_EQ(cam.offsetInfo(), teaBowl);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"ChangeMode[true]"});
  rec.clear();
  Send::SendMsg(SendType::ChangeCameraMode);
  SwitchTo(BattleState::Show);
  rec.clear();

  // The sell room at step 14: Sell mode, the step advances.
  battle.SetGuideIndex(14);
  TapInMuseum(*Find("World/ShopRoom"));
  EXPECT_EQ(battle.State(), BattleState::Sell);
  EXPECT_EQ(battle.GuideIndex(), 15);
}

TEST_F(WorldTest, ARoomTappedDuringAPurchaseFlightKeepsEachFlightsOwnTarget) {
  Start(13);
  MessageRecorder rec({SendType::UnlockRoom, SendType::SetShowRoom});
  // The purchase flight to room position 2, and a tap on room 3 while it is under way.
  Send::SendMsg(SendType::UnlockRefreshArea, {Arg(2)});
  Run(0.1f);
  TapInMuseum(*Find("World/ShowRoom/RoomRoot/Room3/Floor"));
  Run(0.4f);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"UnlockRoom[2]", "SetShowRoom[103]"}));
}

TEST_F(WorldTest, MuseumTapsAreIgnoredBehindWindowsAndOnTheUi) {
  Start(13);
  MessageRecorder rec({SendType::ChangeMode});
  // The car's drive button lies over the street: the press belongs to the button.
  engine::GameObject& button = *Find("World/Car/Canvas/btnGO");
  CameraMgr& cam = CameraMgr::Instance();
  Tap(PixelOf(cam.m_camera(), button.transform().position()));
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Map);  // the car's trip, not a world tap
  Send::SendMsg(SendType::ChangeCameraMode);
  SwitchTo(BattleState::Show);
  rec.clear();
  // Two windows besides the dialog: the sell room does not react.
  WindowMgr::Instance().OpenWindow("ShopWindow");
  WindowMgr::Instance().OpenWindow("SettingWindow");
  ASSERT_GE(WindowMgr::Instance().GetOpenCountWithoutDialog(), 2);
  TapInMuseum(*Find("World/ShopRoom"));
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
  EXPECT_TRUE(rec.messages().empty());
}

// The first square's building and its buttons: a tap on either does the same, once.
TEST_F(WorldTest, MapBuildingTapDoesWhatItsButtonDoes) {
  for (const bool onBuilding : {true, false}) {
    SCOPED_TRACE(onBuilding ? "building" : "button");
    TearDown();
    SetUp();
    Start();
    BattleMgr::Instance().SetGuide(GuideStep::FirstSquare);
    SwitchTo(BattleState::Map);
    Run(0.1f);
    const engine::Camera* cam = CameraMgr::Instance().m_camera();
    engine::GameObject& building = *Find("World/Map/LevelPoint/Square1/Building");
    auto* box = building.get_component<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec2 buildingPx = PixelOf(cam, building.transform().transform_point(box->centre));
    auto buttonPx = [&](const char* name) {
      engine::GameObject& b = *Find(std::string("World/Map/LevelPoint/Square1/Square/Canvas/") + name);
      return PixelOf(cam, b.transform().position());
    };
    const double gold = CurrencyMgr::Instance().Gold();
    const double price = WorldMgr::Instance().worldInfo().mapInfo().GetSearchPrice(0);

    ASSERT_FALSE(AreaMgr::Instance().CheckUnlock(0));
    Tap(onBuilding ? buildingPx : buttonPx("btnUnlock"));
    EXPECT_TRUE(AreaMgr::Instance().CheckUnlock(0));
    EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Map);

    Tap(onBuilding ? buildingPx : buttonPx("btnBuy"));
    EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Search);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold - price);
    EXPECT_EQ(engine::PrefsStore::current().get_string(MapInfo::MAP_SEARCH_TIMES, ""), "1/0/0/0/0");
    EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 2);
  }
}

// Into the warehouse of square 0, the glide done.
void EnterWareHouse() {
  BattleMgr::Instance().SwitchState(BattleState::Search);
  Send::SendMsg(SendType::SetWareHouse, {0});
  Send::SendMsg(SendType::ChangeCameraMode);
}

engine::GameObject* FirstShown(engine::Transform* root) {
  for (engine::Transform* c : root->children())
    if (c->game_object().active_self()) return &c->game_object();
  return nullptr;
}

TEST_F(WorldTest, WarehouseTapsPickUpPiecesMoneyAndSundriesAndSearchBoxes) {
  Start(13);
  EnterWareHouse();
  Run(1.1f);
  CameraMgr& cam = CameraMgr::Instance();
  ExpectNear(cam.rig()->position(), WorldViewMgr::Instance().GetWareHouseCameraPoint2()->position());
  EXPECT_TRUE(WorldMgr::Instance().GetCanDragDoor());
  Send::SendMsg(SendType::OpenDoor);
  Run(0.6f);
  MessageRecorder rec(
      {SendType::EnablePiece, SendType::ShowFlyCoin, SendType::GetSundries, SendType::SetMagnifier});
  const engine::Camera* wh = cam.m_wareHouseCamera();
  WareHouseView& view = *View().wareHouseView();

  // An open piece flies to the fly point, hides and goes back to its slot.
  engine::GameObject* piece = nullptr;
  for (engine::Transform* slot : view.outItemRoot()->children())
    if ((piece = FirstShown(slot))) break;
  ASSERT_NE(piece, nullptr);
  const Vec3 home = piece->transform().position();
  Tap(PixelOf(wh, home));
  Tap(PixelOf(wh, piece->transform().position()));  // a second tap mid-flight is the same pick-up
  Run(0.3f);
  EXPECT_FALSE(piece->active_self());
  ExpectNear(piece->transform().position(), home);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0], "EnablePiece[" + piece->name() + "]");
  rec.clear();

  // Money: 30 gold and ten coins.
  engine::GameObject* money = FirstShown(view.moneyRoot());
  ASSERT_NE(money, nullptr);
  const double gold = CurrencyMgr::Instance().Gold();
  const Vec3 moneyScale = money->transform().local_scale();
  Tap(PixelOf(wh, money->transform().position() + Vec3(0, 0.03f, 0)));
  Run(0.4f);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 30.0);
  EXPECT_FALSE(money->active_self());
  ExpectNear(money->transform().local_scale(), moneyScale);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0].rfind("ShowFlyCoin[", 0), 0u);
  EXPECT_NE(rec.messages()[0].find(",10]"), std::string::npos);
  rec.clear();

  // A sundry goes to the stock by its name.
  engine::GameObject* sundry = FirstShown(view.bigRoot());
  ASSERT_NE(sundry, nullptr);
  Tap(PixelOf(wh, sundry->transform().position() + Vec3(0, 0.05f, 0)));
  Run(0.4f);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"GetSundries[true," + sundry->name() + "]"});
  EXPECT_TRUE(sundry->get_component<engine::Collider>()->enabled());
  rec.clear();

  // A closed box asks for a magnifier, unless a box search is running.
  engine::Transform* box = view.boxRoot()->child(3);
  const Vec2 boxPx = PixelOf(wh, box->position() + Vec3(0, 0.2f, 0));
  Tap(boxPx);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0].rfind("SetMagnifier[", 0), 0u);
  rec.clear();
  Send::SendMsg(SendType::StartCount, {box, Vec3(0.f), true});
  ASSERT_TRUE(WorldMgr::Instance().CheckIsSearching());
  Tap(boxPx);
  EXPECT_TRUE(rec.messages().empty());

  // The search window can turn warehouse taps off.
  Run(1.2f);  // the box search ends (the model's own SetMagnifier)
  rec.clear();
  cam.canSearchHit = false;
  Tap(PixelOf(wh, view.boxRoot()->child(0)->position() + Vec3(0, 0.2f, 0)));
  EXPECT_TRUE(rec.messages().empty());
}

TEST_F(WorldTest, PanningFollowsTheDragWithinTheBounds) {
  Start(13);
  CameraMgr& cam = CameraMgr::Instance();
  struct Case {
    BattleState mode;
    Vec2 drag;  // pixels from the screen centre
    float x, z;
  };
  // A finger moving left pans right (x up); a finger moving up backs the rig off (z down).
  const Case cases[] = {
      {BattleState::Show, {-4000.f, 0.f}, CameraMgr::SHOW_HIGHEST_X, NAN},
      {BattleState::Show, {4000.f, -4000.f}, CameraMgr::SHOW_LOWEST_X, CameraMgr::SHOW_LOWEST_Z},
      {BattleState::Show, {0.f, 4000.f}, NAN, CameraMgr::SHOW_HIGHEST_Z},
      {BattleState::Map, {-4000.f, 4000.f}, CameraMgr::MAP_HIGHEST_X, CameraMgr::MAP_HIGHEST_Z},
      {BattleState::Map, {4000.f, -4000.f}, CameraMgr::MAP_LOWEST_X, CameraMgr::MAP_LOWEST_Z},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    if (BattleMgr::Instance().State() != c.mode) SwitchTo(c.mode);
    cam.SetCtrl(true);
    const float y = cam.rig()->position().y;
    const Vec2 from(kW / 2.f, kH / 2.f);
    engine::Input::inject_down(from.x, from.y);
    Frame();
    engine::Input::inject_move(from.x + c.drag.x, from.y + c.drag.y);
    Frame();
    if (!std::isnan(c.x)) {
      EXPECT_FLOAT_EQ(cam.targetPos().x, c.x);
    }
    if (!std::isnan(c.z)) {
      EXPECT_FLOAT_EQ(cam.targetPos().z, c.z);
    }
    EXPECT_FLOAT_EQ(cam.targetPos().y, y);
    engine::Input::inject_up(from.x + c.drag.x, from.y + c.drag.y);
    Frame();
    Run(1.5f);  // the follow arrives in about smoothTime
    ExpectNear(cam.rig()->position(), cam.targetPos(), 0.02f);
  }
  // A small drag moves the target against the finger by 5 units per screen.
  SwitchTo(BattleState::Show);
  cam.SetCtrl(true);
  const Vec3 start = cam.targetPos();
  engine::Input::inject_down(200.f, 400.f);
  Frame();
  engine::Input::inject_move(245.f, 400.f);  // a tenth of the width to the right
  Frame();
  EXPECT_NEAR(cam.targetPos().x, start.x - 0.5f, 1e-4f);
  engine::Input::inject_up(245.f, 400.f);
  Frame();
}

TEST_F(WorldTest, NoPanningWhileTheTutorialLocksOrAWindowIsOpen) {
  Start(0);
  CameraMgr& cam = CameraMgr::Instance();
  const Vec3 before = cam.targetPos();
  engine::Input::inject_down(200.f, 400.f);
  Frame();
  engine::Input::inject_move(400.f, 400.f);
  Frame();
  EXPECT_EQ(cam.targetPos(), before);
  engine::Input::inject_up(400.f, 400.f);
  Frame();
}

TEST_F(WorldTest, ScreenPositionIsInUiUnitsFromTheCentreWithYUp) {
  Start(13);
  CameraMgr& cam = CameraMgr::Instance();
  engine::Transform* r = cam.rig();
  // The main camera is orthographic with half-height 3 on an 800-pixel-high screen.
  engine::GameObject& probe = scene_->create("Probe");
  probe.transform().set_position(r->position() + r->forward() * 5.f + r->right() * 1.f + r->up() * 0.5f);
  const Vec3 ui = cam.GetScreenPos(&probe.transform());
  const float pxPerUnit = 400.f / 3.f;
  EXPECT_NEAR(ui.x, 750.f / 450.f * pxPerUnit, 0.05f);
  EXPECT_NEAR(ui.y, 750.f / 450.f * 0.5f * pxPerUnit, 0.05f);
  EXPECT_EQ(ui.z, 0.f);
  EXPECT_EQ(cam.GetScreenPos(nullptr), Vec3(0.f));
}

TEST_F(WorldTest, RepairPieceFollowsTheFingerWithinTheTableAndGoesBackOnRelease) {
  Start(13);
  SwitchTo(BattleState::Repair);
  CameraMgr& cam = CameraMgr::Instance();
  EXPECT_TRUE(cam.m_repairCamera()->enabled());
  MessageRecorder rec({SendType::UsePiece});
  engine::GameObject& piece = scene_->create("TeaBowl1");
  piece.transform().set_position(Vec3(-8.24f, 0.6f, 10.36f));
  engine::Input::inject_down(225.f, 400.f);
  Frame();
  Send::SendMsg(SendType::SetRepairPiece, {&piece});
  // It rides a fingertip (66 px) above the finger, one to one; far up it stops at the far edge.
  const float lift = RepairDrag::LiftPixels(float(kW), float(kH));
  for (engine::Vec2 finger : {engine::Vec2(270.f, 400.f), engine::Vec2(180.f, 520.f)}) {
    engine::Input::inject_move(finger.x, finger.y);
    Frame();
    const engine::Vec2 seen = PixelOf(cam.m_repairCamera(), piece.transform().position());
    EXPECT_NEAR(seen.x, finger.x, 0.05f);
    EXPECT_NEAR(seen.y, finger.y - lift, 0.05f);
  }
  engine::Input::inject_move(270.f, -5000.f);
  Frame();
  EXPECT_FLOAT_EQ(piece.transform().position().z, CameraMgr::REPAIR_HIGHEST_Z);
  engine::Input::inject_move(-5000.f, -5000.f);
  Frame();
  EXPECT_FLOAT_EQ(piece.transform().position().x, CameraMgr::REPAIR_LOWEST_X);
  EXPECT_FLOAT_EQ(piece.transform().position().y, 0.6f);
  engine::Input::inject_up(-5000.f, -5000.f);
  Frame();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"UsePiece[false]"});
  EXPECT_EQ(cam.repairTarget(), nullptr);
  // A release without a dragged piece raises nothing.
  engine::Input::inject_down(225.f, 400.f);
  Frame();
  engine::Input::inject_up(225.f, 400.f);
  Frame();
  EXPECT_EQ(rec.messages().size(), 1u);
}

TEST_F(WorldTest, CarButtonIsReportedOnlyWhenItsWantedStateChanges) {
  Start(13);
  MessageRecorder rec({SendType::EnableBtnCar});
  CameraMgr& cam = CameraMgr::Instance();
  Frame();
  EXPECT_TRUE(rec.messages().empty());  // the default pose sees the car
  cam.rig()->set_position(Vec3(0.5f, cam.defaultY(), cam.defaultPos().z));
  cam.SetCtrl(false);  // keep the follow from pulling it back
  Frame();
  Frame();
  cam.rig()->set_position(cam.defaultPos());
  Frame();
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"EnableBtnCar[true]", "EnableBtnCar[false]"}));
}

TEST_F(WorldTest, CarButtonFliesToTheCarAndStartsTheTrip) {
  Start(13);
  CameraMgr& cam = CameraMgr::Instance();
  cam.rig()->set_position(cam.defaultPos() + Vec3(4.f, 0, 0));
  Send::SendMsg(SendType::SetCameraToCar);
  EXPECT_FALSE(cam.canCtrl());
  Run(0.6f);
  EXPECT_TRUE(cam.canCtrl());
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Map);
  ExpectNear(cam.targetPos(),
             View().car()->defaultPos() + cam.showRoomOffsetWithoutUI + Vec3(0, cam.defaultY(), 0));
}

TEST_F(WorldTest, LeavingTheSellCounterPutsTheRigAtTheSellRoomAndTheLightFollowsTheSearch) {
  Start(13);
  CameraMgr& cam = CameraMgr::Instance();
  SwitchTo(BattleState::Sell);
  cam.SetCtrl(false);
  SwitchTo(BattleState::Show);
  EXPECT_TRUE(cam.canCtrl());
  ExpectNear(cam.rig()->position(), WorldViewMgr::Instance().GetSellRoom()->position() +
                                        cam.showRoomOffsetWithUI + Vec3(0, cam.defaultY(), 0));
  ExpectNear(cam.targetPos(), cam.rig()->position());
  ASSERT_TRUE(LightMgr::HasInstance());
  SwitchTo(BattleState::Map);
  SwitchTo(BattleState::Search);
  ExpectNear(LightMgr::Instance().transform().euler_angles(), LightMgr::Instance().searchEuler, 0.01f);
  EXPECT_FALSE(cam.m_camera()->enabled());
  EXPECT_TRUE(cam.m_wareHouseCamera()->enabled());
  SwitchTo(BattleState::Show);
  ExpectNear(LightMgr::Instance().transform().euler_angles(), LightMgr::Instance().normalEuler, 0.01f);
  ExpectNear(cam.rig()->position(), cam.defaultPos());
}

TEST_F(WorldTest, BackInTheMuseumTheRigGlidesToTheTutorialsTargetAndStaysThere) {
  Start(13);
  CameraMgr& cam = CameraMgr::Instance();
  const Vec3 up(0, cam.defaultY(), 0);
  struct Case {
    int guide;
    bool shopGuide;
    const char* target;
    float seconds;
  };
  const Case cases[] = {{6, false, "World/ShowRoom/BG", 0.25f}, {14, true, "World/ShopRoom", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guide);
    BattleMgr::Instance().SetCanGuideShop(c.shopGuide);
    BattleMgr::Instance().SetGuideIndex(c.guide);
    SwitchTo(BattleState::Map);
    SwitchTo(BattleState::Show);
    const Vec3 goal = Find(c.target)->transform().position() + cam.showRoomOffsetWithUI + up;
    Run(c.seconds + 0.1f);
    ExpectNear(cam.rig()->position(), goal);
    // Once panning is allowed again the follow holds the rig there instead of pulling it back.
    WindowMgr::Instance().CloseWindow("DialogWindow");
    cam.SetCtrl(true);
    cam.guideLock = false;
    Run(0.5f);
    ExpectNear(cam.rig()->position(), goal);
  }
}

TEST_F(WorldTest, BackInTheMuseumAtTheSellStepWithoutTheSellPartTheRigStaysInItsPose) {
  Start(13);
  CameraMgr& cam = CameraMgr::Instance();
  BattleMgr::Instance().SetCanGuideShop(false);
  BattleMgr::Instance().SetGuide(GuideStep::SellRoom);
  SwitchTo(BattleState::Map);
  SwitchTo(BattleState::Show);
  Run(0.6f);
  // No glide to the sell room: the rig and the follow hold the museum's pose.
  ExpectNear(cam.rig()->position(), cam.defaultPos());
  ExpectNear(cam.targetPos(), cam.defaultPos());
}

}  // namespace
}  // namespace curio::testing
