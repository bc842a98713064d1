// The car's trip to the map, through a small world built by the world scene root; the
// countdown bar and the spinner.
#include "game/scene/car_proxy.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/model/battle_mgr.h"
#include "game/scene/rotate_proxy.h"
#include "game/scene/time_rate.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/map_ware_fixture.h"

namespace curio::testing {
namespace {

// Fixture for the car tests: SetUp writes a cut-down World.json, BuildWorld turns it into live
// objects through WorldViewMgr, and the tests then drive the car by its button or by GOToMap. Each
// test must call BuildWorld before it touches car_ or Button().
class CarProxyTest : public MapWareTest {
 protected:
  void SetUp() override {
    MapWareTest::SetUp();
    // The world's parts this test needs; the others are missing on purpose (logged).
    const json button =
        Node("btnGO", json::array(),
             {{{"type", "RectTransform"}, {"size", {100, 50}}}, {{"type", "Image"}}, {{"type", "Button"}}});
    // The button sits at Canvas/btnGO under the car, the path Button() looks up. The move point
    // lies 10 units from the car along x alone, so half a trip is easy to work out.
    const json world =
        Node("World",
             {{{"name", "Car"},
               {"position", {1, 0, 2}},
               {"components", {{{"type", "CarProxy"}}}},
               {"children",
                {Node("Canvas", {button}, {{{"type", "Canvas"}, {"mode", "world"}, {"size", {200, 100}}}})}}},
              {{"name", "CarMovePoint"}, {"position", {11, 0, 2}}},
              Node("guide")});
    Write("World/World.json", world.dump());
  }
  // The guide index goes in before Init, because the car reads it while the world is being set up:
  // the first test expects the pointer to be placed without a single frame having run.
  void BuildWorld(int guide) {
    BattleMgr::Instance().SetGuideIndex(guide);
    engine::LogCapture quiet;  // the parts left out of this world are logged
    WorldViewMgr::Instance().Init();
    ASSERT_NE(WorldViewMgr::Instance().worldView(), nullptr);
    car_ = WorldViewMgr::Instance().worldView()->car();
    ASSERT_NE(car_, nullptr);
  }
  // Looks the node up afresh on each call and dereferences it at once, so the world must already
  // be built.
  engine::Transform& Button() { return *car_->transform().find("Canvas/btnGO"); }

  CarProxy* car_ = nullptr;
};

// No Frame() call on purpose: both the button lookup and the guide pointer have to work before the
// start-up hook has run.
TEST_F(CarProxyTest, PointsTheGuideAtItsButtonBeforeItsFirstTick) {
  BuildWorld(0);
  EXPECT_EQ(car_->GetCarGOPos(), &Button());
  engine::GameObject* guide = WorldViewMgr::Instance().worldView()->guide();
  EXPECT_TRUE(guide->active_self());
  // On the button's top edge, but for the pointer's small step towards the camera.
  EXPECT_LT(glm::length(guide->transform().position() - WorldView::PointerTip(Button())), 0.06f);
}

// Covers one whole trip from guide index 0: the mode change and the guide step come with the click
// itself, while the drive and the button's shrinking play out over the following second.
TEST_F(CarProxyTest, FirstTripAdvancesTheGuideDrivesAndComesBack) {
  BuildWorld(0);
  Frame();  // start-up hook: position and button
  const engine::Vec3 home = car_->transform().position();
  const engine::Vec3 target = WorldViewMgr::Instance().GetCarMovePoint()->position();
  // The recorder starts after the start-up frame, so it holds just what the click raises.
  MessageRecorder rec({SendType::ChangeMode});
  car_->btnGO()->click();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"ChangeMode[true]"});  // at once, not after the drive
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Map);
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 1);
  EXPECT_FALSE(WorldViewMgr::Instance().worldView()->guide()->active_self());
  EXPECT_EQ(car_->targetPos(), WorldViewMgr::Instance().GetCarMovePoint());

  Frames(0.5f);
  EXPECT_NEAR(Button().local_scale().x, 0.f, 1e-5f);
  // Halfway through, the car should be near x = 6, the middle between 1 and 11. The 0.1 tolerance
  // allows for the time being cut into frames.
  EXPECT_NEAR(glm::length(car_->transform().position() - (home + target) * 0.5f), 0.f, 0.1f);  // linear
  // At 1.05 s in total the one-second drive is over, and the car is back home with its button at
  // full size.
  Frames(0.55f);
  EXPECT_NEAR(glm::length(car_->transform().position() - home), 0.f, 1e-4f);
  EXPECT_EQ(Button().local_scale(), engine::Vec3(1.f));
}

// At guide index 4 GOToMap must be a complete no-op: no message, no state change, no movement and
// a button left at full size, even after half a second.
TEST_F(CarProxyTest, StaysParkedAtTheFirstRepairStep) {
  BuildWorld(4);
  Frame();
  const engine::Vec3 home = car_->transform().position();
  MessageRecorder rec({SendType::ChangeMode});
  car_->GOToMap();
  Frames(0.5f);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 4);
  EXPECT_EQ(car_->transform().position(), home);
  EXPECT_EQ(Button().local_scale(), engine::Vec3(1.f));
}

// Index 9 must survive the trip, unlike index 0, which the first trip raises to 1. The distance
// check is loose, as it only has to show that the car is under way.
TEST_F(CarProxyTest, LaterTripsLeaveTheGuideAlone) {
  BuildWorld(9);
  Frame();
  const engine::Vec3 home = car_->transform().position();
  car_->GOToMap();
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Map);
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 9);
  Frames(0.5f);
  EXPECT_GT(glm::length(car_->transform().position() - home), 1.f);
}

// ---- countdown bar and spinner ---------------------------------------------------------------

class SceneComponentsTest : public MapWareTest {};

// The fill is the share of time left: 0.5 s of 2 s gives 1 - 0.25 = 0.75. The next 1.5 s bring the
// sum to exactly 2, which stops the count, hides the bar and resets the timer.
TEST_F(SceneComponentsTest, CountdownBarEmptiesThenHidesItself) {
  const json fill = Node("imgFill", json::array(), {{{"type", "RectTransform"}}, {{"type", "Image"}}});
  engine::GameObject& bar =
      Build(Node("Bar", {Node("Canvas", {Node("Image", {fill})})}, {{{"type", "TimeRate"}}}));
  auto* rate = bar.get_component<TimeRate>();
  ASSERT_NE(rate, nullptr);
  ASSERT_NE(rate->imgFill(), nullptr);
  rate->SetDuration(2.f);
  EXPECT_TRUE(bar.active_self());
  EXPECT_TRUE(rate->canCount());
  Frames(0.5f, 0.25f);
  EXPECT_NEAR(rate->imgFill()->fill_amount(), 0.75f, 1e-4f);
  Frames(1.5f, 0.25f);
  EXPECT_FALSE(rate->canCount());
  EXPECT_FALSE(bar.active_self());
  EXPECT_EQ(rate->timer(), 0.f);
}

// Speed is in degrees per second on each axis: half a second at (0, 90, 10) gives 45 degrees about
// y and 5 about z.
TEST_F(SceneComponentsTest, SpinnerTurnsBySpeedPerSecond) {
  engine::GameObject& fan =
      Build(Node("Fan", json::array(), {{{"type", "RotateProxy"}, {"speed", {0, 90, 10}}}}));
  auto* spin = fan.get_component<RotateProxy>();
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->speed, engine::Vec3(0, 90, 10));
  Frames(0.5f, 0.125f);
  EXPECT_NEAR(fan.transform().local_euler_angles().y, 45.f, 1e-3f);
  EXPECT_NEAR(fan.transform().local_euler_angles().z, 5.f, 1e-3f);
}

}  // namespace
}  // namespace curio::testing
