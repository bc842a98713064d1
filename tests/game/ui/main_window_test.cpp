// The main HUD on its shipped template: the black cover's half of the mode-change hand-shake,
// the gold count-up, tips, flying coins, the car button, the tutorial hand and the door drag.
#include "game/ui/main_window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/data/ref_item.h"
#include "game/data/setting_info.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/hud_scene_links.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/hud_fixture.h"

namespace curio::testing {
namespace {

using engine::Vec3;

class MainWindowTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // What the camera installs at start-up: a mode switch takes the pan permission away.
    GetModelHooks().set_camera_input = [](bool enable) { HudSetCameraCtrl(enable); };
    // The camera's answer to ChangeCameraMode: the new mode is placed, the cover may go.
    camera_ = std::make_unique<PayloadProbe>(SendType::ChangeCameraMode, [this](Payload) {
      ++cameraModeChanges_;
      if (answerCamera_) Send::SendMsg(SendType::CloseBlack, {Arg(false)});
    });
  }
  void TearDown() override {
    camera_.reset();
    HudTest::TearDown();
  }
  float CoverAlpha() const { return hud_->imgBlack()->color().a; }

  std::unique_ptr<PayloadProbe> camera_;
  int cameraModeChanges_ = 0;
  bool answerCamera_ = true;
};

TEST_F(MainWindowTest, OpensWithTheGoldTheGradeAndEverythingTransientHidden) {
  ASSERT_NE(hud_, nullptr);
  EXPECT_EQ(hud_->txtGold()->text(),
            ToolMgr::Instance().ACNum(CurrencyMgr::Instance().Gold(), true, false, 3));
  EXPECT_EQ(hud_->txtGrade()->text(), std::to_string(GradeMgr::Instance().CurGrade()));
  EXPECT_FLOAT_EQ(CoverAlpha(), 0.f);
  EXPECT_FALSE(Shown(hud_->btnBackToShow()));
  EXPECT_FALSE(Shown(hud_->tips()));
  EXPECT_FALSE(Shown(hud_->guide()));
  EXPECT_FALSE(Shown(&hud_->boostCountDown()->transform()));
  EXPECT_FALSE(hud_->flyRewardObject()->active_self());
}

TEST_F(MainWindowTest, TheShippedHudAndSearchWindowBuildWithoutComplaintsInTheirLayers) {
  EnterWareHouse();
  Send::SendMsg(SendType::SlideOpen);
  Run(0.5f);
  for (const auto& l : log_->lines())
    if (l.level != engine::LogLevel::Info) ADD_FAILURE() << l.text;
  EXPECT_EQ(hud_->transform().parent(), UIRootTwoD::Instance()->tipCanvas());
  ASSERT_NE(SearchWindow::Instance(), nullptr);
  EXPECT_EQ(SearchWindow::Instance()->transform().parent(), UIRootTwoD::Instance()->normalCanvas());
}

TEST_F(MainWindowTest, ModeChangeFadesInForOneSecondThenFadesOutAndUnlocksPanning) {
  // Messages raised inside a handler reach this recorder before the one being handled.
  MessageRecorder rec(
      {SendType::ChangeMode, SendType::DisableFlyReword, SendType::ChangeCameraMode, SendType::CloseBlack});
  BattleMgr::Instance().SwitchState(BattleState::Map);
  EXPECT_FALSE(HudCameraCtrl());
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"DisableFlyReword[]", "ChangeMode[true]"}));
  Run(0.95f);
  EXPECT_EQ(cameraModeChanges_, 0);
  EXPECT_NEAR(CoverAlpha(), 0.95f, 0.03f);
  Run(0.1f);
  ASSERT_EQ(cameraModeChanges_, 1);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"DisableFlyReword[]", "ChangeMode[true]",
                                                      "CloseBlack[false]", "ChangeCameraMode[]"}));
  // Fading out: panning stays locked until the cover is gone.
  Run(0.15f);
  EXPECT_FALSE(HudCameraCtrl());
  EXPECT_FALSE(Shown(hud_->btnBackToShow()));
  Run(0.1f);
  EXPECT_FLOAT_EQ(CoverAlpha(), 0.f);
  EXPECT_TRUE(HudCameraCtrl());
  EXPECT_TRUE(Shown(hud_->btnBackToShow()));  // the map offers the way back

  // The next fade-in hides the back button; a mode without panning keeps it locked.
  BattleMgr::Instance().SwitchState(BattleState::Search);
  Run(1.05f);
  EXPECT_FALSE(Shown(hud_->btnBackToShow()));
  Run(0.3f);
  EXPECT_FALSE(HudCameraCtrl());
  EXPECT_FALSE(Shown(hud_->btnBackToShow()));
}

TEST_F(MainWindowTest, TheSettingsGearShowsOnlyOverTheMuseumAndTheMap) {
  // The repair window's close button sits in the gear's corner.
  ASSERT_NE(hud_->btnSetting(), nullptr);
  for (BattleState mode : {BattleState::Repair, BattleState::Map, BattleState::Sell, BattleState::Show}) {
    BattleMgr::Instance().SwitchState(mode);
    Run(0.5f);
    EXPECT_FALSE(Shown(hud_->btnSetting())) << BattleStateName(mode);
    Run(1.f);
    EXPECT_EQ(Shown(hud_->btnSetting()), mode == BattleState::Map || mode == BattleState::Show)
        << BattleStateName(mode);
  }
}

TEST_F(MainWindowTest, EachCoverMessageReplacesTheRunningFadeAndHidesTheCarButton) {
  answerCamera_ = false;
  for (bool fadeIn : {true, false}) {
    Send::SendMsg(SendType::EnableBtnCar, {Arg(true)});
    ASSERT_TRUE(Shown(hud_->btnCar()));
    Send::SendMsg(fadeIn ? SendType::ChangeMode : SendType::CloseBlack, {Arg(fadeIn)});
    EXPECT_FALSE(Shown(hud_->btnCar())) << fadeIn;
  }
  // Fade in for half a second, then out from there: the fade-in never completes.
  Send::SendMsg(SendType::ChangeMode, {Arg(true)});
  Run(0.5f);
  const float half = CoverAlpha();
  Send::SendMsg(SendType::CloseBlack, {Arg(false)});
  Frame();
  EXPECT_LT(CoverAlpha(), half);
  Run(1.5f);
  EXPECT_EQ(cameraModeChanges_, 0);
  EXPECT_FLOAT_EQ(CoverAlpha(), 0.f);
}

TEST_F(MainWindowTest, GoldCountsUpToTheNewestValue) {
  Send::SendMsg(SendType::GoldChange, {Arg(500.0), Arg(620.0)});
  Run(0.125f);
  const int mid = std::stoi(hud_->txtGold()->text());
  EXPECT_GT(mid, 500);
  EXPECT_LT(mid, 620);
  // A second change within the count-up: both run, the newest ends last.
  Send::SendMsg(SendType::GoldChange, {Arg(620.0), Arg(700.0)});
  Run(0.2f);
  Run(0.1f);
  EXPECT_EQ(hud_->txtGold()->text(), "700");
}

TEST_F(MainWindowTest, ATipGrowsStaysTwoSecondsAndShrinksAndANewTipRestartsIt) {
  Send::SendMsg(SendType::EnableTips, {Arg(DescType::NotMoney)});
  EXPECT_TRUE(Shown(hud_->tips()));
  EXPECT_EQ(hud_->tipsText()->text(), "Not Enough Money!");
  Run(0.3f);
  EXPECT_FLOAT_EQ(hud_->tips()->local_scale().x, 1.f);
  Run(1.f);
  Send::SendMsg(SendType::EnableTips, {Arg(DescType::HaveHigher)});
  EXPECT_EQ(hud_->tipsText()->text(), "This Item Of Same or Higher Level Have been Showed!");
  EXPECT_FLOAT_EQ(hud_->tips()->local_scale().x, 0.f);
  Run(2.1f);  // the old hide timer is gone: the new tip is still up
  EXPECT_FLOAT_EQ(hud_->tips()->local_scale().x, 1.f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(hud_->tips()->local_scale().x, 0.f);
  EXPECT_TRUE(hud_->tips()->game_object().active_self());
}

TEST_F(MainWindowTest, FlyingCoinsBurstUpAndRightThenFlyHomeToThePool) {
  Send::SendMsg(SendType::ShowFlyCoin, {Arg(Vec3(-100.f, -200.f, 0.f)), Arg(0)});
  EXPECT_EQ(ObjectPool::Instance().IdleCount("imgGold(Clone)"), 0u);
  std::vector<engine::Transform*> coins;
  Send::SendMsg(SendType::ShowFlyCoin, {Arg(Vec3(-100.f, -200.f, 0.f)), Arg(10)});
  for (engine::Transform* c : hud_->transform().children())
    if (c->game_object().name() == "imgGold(Clone)") coins.push_back(c);
  ASSERT_EQ(coins.size(), 10u);
  Run(0.25f);
  for (engine::Transform* c : coins) {
    const engine::Vec2 p = c->game_object().get_component<engine::RectTransform>()->anchored_position();
    EXPECT_GE(p.x, -100.f - 0.01f);
    EXPECT_LE(p.x, 0.f + 0.01f);
    EXPECT_GE(p.y, -200.f - 0.01f);
    EXPECT_LE(p.y, -100.f + 0.01f);
  }
  Run(0.5f);
  EXPECT_EQ(ObjectPool::Instance().IdleCount("imgGold(Clone)"), 0u);
  Run(0.6f);
  EXPECT_EQ(ObjectPool::Instance().IdleCount("imgGold(Clone)"), 10u);
  for (engine::Transform* c : coins) EXPECT_FALSE(c->game_object().active_self());
  // The next burst reuses them.
  Send::SendMsg(SendType::ShowFlyCoin, {Arg(Vec3(0.f)), Arg(10)});
  EXPECT_EQ(ObjectPool::Instance().IdleCount("imgGold(Clone)"), 0u);
}

TEST_F(MainWindowTest, WithReducedMotionCoinsBurstLessAndArriveSooner) {
  SettingInfo::Instance().SetReduceMotion(true);
  Send::SendMsg(SendType::ShowFlyCoin, {Arg(Vec3(-100.f, -200.f, 0.f)), Arg(10)});
  Run(0.075f);  // the whole burst, at 0.3 of its time
  for (engine::Transform* c : hud_->transform().children()) {
    if (c->game_object().name() != "imgGold(Clone)") continue;
    const engine::Vec2 p = c->game_object().get_component<engine::RectTransform>()->anchored_position();
    EXPECT_LE(p.x, -100.f + 30.f + 0.01f);
    EXPECT_LE(p.y, -200.f + 30.f + 0.01f);
  }
  Run(0.35f);
  EXPECT_EQ(ObjectPool::Instance().IdleCount("imgGold(Clone)"), 10u);
}

TEST_F(MainWindowTest, TheCarButtonSendsTheCameraToTheCar) {
  MessageRecorder rec({SendType::SetCameraToCar});
  Send::SendMsg(SendType::EnableBtnCar, {Arg(true)});
  Frame();
  TapControl(hud_->btnCar());
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SetCameraToCar[]"}));
  EXPECT_FALSE(Shown(hud_->btnCar()));
}

TEST_F(MainWindowTest, TheBoostPanelFollowsTheBoostAndCountsDownInWholeSeconds) {
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_TRUE(Shown(&hud_->boostCountDown()->transform()));
  Send::SendMsg(SendType::RefreshCountDown, {Arg(299.2f)});
  EXPECT_EQ(hud_->txtCountDown()->text(), ToolMgr::Instance().TimeToString(300));
}

TEST_F(MainWindowTest, TheDoorHandSwipesUpRepeatedlyUntilHidden) {
  BattleMgr::Instance().SetGuideIndex(2);
  Send::SendMsg(SendType::SetGuide, {Arg(true)});
  engine::RectTransform* hand = hud_->guide();
  ASSERT_TRUE(Shown(hand));
  EXPECT_EQ(hand->anchored_position(), engine::Vec2(0.f, -300.f));
  Run(0.75f);
  EXPECT_NEAR(hand->anchored_position().y, -150.f, 6.f);
  Run(1.f);  // back at the start and on its way again
  EXPECT_NEAR(hand->anchored_position().y, -250.f, 6.f);
  // Already shown: the door hint changes nothing.
  Send::SendMsg(SendType::EnableDoorTip);
  EXPECT_NEAR(hand->anchored_position().y, -250.f, 6.f);
  Send::SendMsg(SendType::SetGuide, {Arg(false)});
  EXPECT_FALSE(Shown(hand));
  EXPECT_FALSE(engine::TweenManager::global().is_tweening(&hand->transform()));
  // Hidden: the door hint shows the swipe from the start.
  Send::SendMsg(SendType::EnableDoorTip);
  EXPECT_TRUE(Shown(hand));
  EXPECT_EQ(hand->anchored_position(), engine::Vec2(0.f, -300.f));
}

TEST_F(MainWindowTest, UnknownGuideStepShowsTheHandWhereItWas) {
  BattleMgr::Instance().SetGuideIndex(2);
  Send::SendMsg(SendType::SetGuide, {Arg(true)});
  Run(0.5f);
  Send::SendMsg(SendType::SetGuide, {Arg(false)});
  const engine::Vec2 before = hud_->guide()->anchored_position();
  BattleMgr::Instance().SetGuideIndex(12);
  Send::SendMsg(SendType::SetGuide, {Arg(true)});
  Run(0.5f);
  EXPECT_TRUE(Shown(hud_->guide()));
  EXPECT_EQ(hud_->guide()->anchored_position(), before);
}

TEST_F(MainWindowTest, LaterStepsPointAtTheTargetsTheirWindowsInstall) {
  BattleMgr::Instance().SetGuideIndex(5);
  Send::SendMsg(SendType::SetGuide, {Arg(true)});
  EXPECT_FALSE(Shown(hud_->guide()));  // no repair window to point into
  engine::Transform* piece = hud_->imgMoney();
  engine::Transform* place = hud_->tips();
  SetHandTarget(HandTarget::RepairFirstPiece, [piece] { return piece; });
  SetHandTarget(HandTarget::RepairFirstPlace, [place] { return place; });
  Send::SendMsg(SendType::SetGuide, {Arg(true)});
  ClearHandTargets();
  ASSERT_TRUE(Shown(hud_->guide()));
  EXPECT_EQ(hud_->guide()->transform().position(), piece->position());
  Run(0.75f);  // sliding from the piece towards its place on the table
  const engine::Vec3 halfway = hud_->guide()->transform().position();
  const engine::Vec3 mid = (piece->position() + place->position()) * 0.5f;
  EXPECT_NEAR(halfway.x, mid.x, 8.f);
  EXPECT_NEAR(halfway.y, mid.y, 8.f);
}

// A hand that points at or taps a button stands beside it: on the screen and off the button,
// with its tip close to the button's edge, wherever the button is and whatever the shape.
TEST_F(MainWindowTest, ThePointingHandStaysBesideItsButtonAndOnTheScreen) {
  struct Case {
    const char* what;
    int w, h;
    engine::Vec2 centre, size;  // units from the screen centre
    int step;                   // a Point or a Tap step
    HandTarget target;
  };
  const Case cases[] = {
      {"Finish, low in the middle", 450, 800, {0, -600}, {300, 96}, 3, HandTarget::FinishButton},
      {"Museum, low right in the check panel", 450, 800, {150, -150}, {230, 90}, 4, HandTarget::BackButton},
      {"a close button in the top right corner",
       450,
       800,
       {320, 610},
       {76, 76},
       11,
       HandTarget::ExhibitionClose},
      {"a buy button in the bottom right corner",
       390,
       844,
       {300, -680},
       {120, 80},
       7,
       HandTarget::AreasFirstBuy},
      {"Finish in a landscape window", 844, 390, {0, -300}, {300, 96}, 3, HandTarget::FinishButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Input::set_screen(c.w, c.h, 1.f);
    engine::GameObject& b = ui_->box("Button", hud_->game_object(), c.centre, c.size);
    SetHandTarget(c.target, [&b] { return &b.transform(); });
    BattleMgr::Instance().SetGuideIndex(c.step);
    Send::SendMsg(SendType::SetGuide, {Arg(true)});
    Frame();
    ASSERT_TRUE(Shown(hud_->guide()));
    EXPECT_TRUE(HandBeside(&b.transform()));
    Send::SendMsg(SendType::SetGuide, {Arg(false)});
    ClearHandTargets();
    b.destroy();
    Frame();
  }
}

// The drag value, for pointer moves in pixels (y down) on a 1334 pixel tall screen.
struct DoorCase {
  const char* what;
  float dy;     // pointer y at the end minus at the press, pixels (negative: upwards)
  float value;  // last SetDoorScale value
  bool opensAtRelease;
};

class DoorDragTest : public MainWindowTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorDragTest, DragValueAndOpeningAtRelease) {
  const DoorCase& c = GetParam();
  ItemInfo* target = EnterWareHouse();
  ASSERT_NE(target, nullptr);
  std::vector<float> values;
  PayloadProbe scale(SendType::SetDoorScale, [&](Payload p) { values.push_back(PayloadGet<float>(p, 0)); });
  MessageRecorder rec({SendType::OpenDoor});
  PointerDown(300.f, 900.f);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(values[0], 1.f);
  PointerMove(300.f, 900.f + c.dy);
  EXPECT_NEAR(values.back(), c.value, 1e-4f);
  PointerUp(300.f, 900.f + c.dy);
  EXPECT_EQ(rec.messages().size(), c.opensAtRelease ? 1u : 0u);
  EXPECT_EQ(Mgr().IsOpen("SearchWindow"), c.opensAtRelease);
  // Once open, further drags send nothing.
  values.clear();
  PointerDown(300.f, 900.f);
  EXPECT_EQ(values.empty(), c.opensAtRelease);
}

INSTANTIATE_TEST_SUITE_P(Door, DoorDragTest,
                         ::testing::Values(DoorCase{"QuarterUp", -1334.f / 4.f, 0.5f, true},
                                           DoorCase{"SlightlyUp", -100.f, 1.f - 200.f / 1334.f, true},
                                           DoorCase{"Down", 200.f, 1.f + 400.f / 1334.f, false},
                                           DoorCase{"Still", 0.f, 1.f, false}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(MainWindowTest, WithTapInsteadOfDragATapOpensTheDoor) {
  ItemInfo* target = EnterWareHouse();
  ASSERT_NE(target, nullptr);
  MessageRecorder rec({SendType::OpenDoor});
  PointerDown(300.f, 900.f);
  PointerUp(300.f, 900.f);
  EXPECT_TRUE(rec.messages().empty()) << "without the setting a tap is no swipe";
  SettingInfo::Instance().SetTapTap(true);
  PointerDown(300.f, 900.f);
  PointerUp(305.f, 904.f);
  EXPECT_EQ(rec.messages().size(), 1u);
  EXPECT_TRUE(Mgr().IsOpen("SearchWindow"));
}

TEST_F(MainWindowTest, TheDoorHintAsksForADragOrATapAndGoesOnceTheDoorMoves) {
  const DoorHint& hint = hud_->doorHint();
  auto* label = hud_->transform().find("Root/DoorHint/Text")->game_object().get_component<engine::Text>();
  ASSERT_NE(label, nullptr);
  Frame();
  EXPECT_FALSE(hint.Shown()) << "no door outside the warehouse";
  EnterWareHouse();
  Frame();
  ASSERT_TRUE(hint.Shown());
  EXPECT_EQ(label->text_id(), DoorHint::kDragText);
  SettingInfo::Instance().SetTapTap(true);
  Frame();
  EXPECT_EQ(label->text_id(), DoorHint::kTapText);
  EXPECT_FALSE(hud_->transform().find("Root/DoorHint/Arrow")->game_object().active_self())
      << "no arrow for a tap";
  SettingInfo::Instance().SetTapTap(false);
  Frame();
  EXPECT_EQ(label->text_id(), DoorHint::kDragText);
  // A press that barely moves the door leaves the hint; a real drag takes it away, even one
  // let go downwards that leaves the door closed.
  PointerDown(300.f, 900.f);
  PointerMove(300.f, 895.f);
  EXPECT_TRUE(hint.Shown());
  PointerMove(300.f, 840.f);
  PointerUp(300.f, 960.f);
  ASSERT_TRUE(WorldMgr::Instance().GetCanDragDoor());
  EXPECT_FALSE(hint.Shown());
  // The next visit's closed door asks again.
  Send::SendMsg(SendType::SlideOpen);
  Frame();
  EnterWareHouse();
  Frame();
  EXPECT_TRUE(hint.Shown());
}

TEST_F(MainWindowTest, SlideOpenOpensTheDoorAndTheSearchWindowWithTheTarget) {
  ItemInfo* target = EnterWareHouse();
  MessageRecorder rec({SendType::OpenDoor});
  ItemInfo* searched = nullptr;
  PayloadProbe probe(SendType::SetSearch, [&](Payload p) { searched = PayloadGet<ItemInfo*>(p, 0); });
  Send::SendMsg(SendType::SlideOpen);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"OpenDoor[]"}));
  EXPECT_FALSE(WorldMgr::Instance().GetCanDragDoor());
  EXPECT_TRUE(Mgr().IsOpen("SearchWindow"));
  EXPECT_EQ(searched, target);
  EXPECT_EQ(SearchWindow::Instance()->targetItem(), target);
  EXPECT_EQ(SearchWindow::Instance()->modelList().size(),
            static_cast<std::size_t>(target->refItem().PieceCount));
}

TEST_F(MainWindowTest, ThePressBeforeTheDoorCouldBeDraggedIsIgnored) {
  PointerDown(300.f, 900.f);  // held while the camera arrives
  EnterWareHouse();
  std::vector<float> values;
  PayloadProbe scale(SendType::SetDoorScale, [&](Payload p) { values.push_back(PayloadGet<float>(p, 0)); });
  engine::Input::inject_move(300.f, 500.f);
  Frame();
  PointerUp(300.f, 500.f);
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(Mgr().IsOpen("SearchWindow"));
}

}  // namespace
}  // namespace curio::testing
