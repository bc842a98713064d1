// The dragged repair piece rides a fingertip above the finger, one to one, inside the table;
// with tap instead of drag, a tap picks a piece and the next tap puts it in or gives it back.
#include "game/scene/repair_drag.h"

#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/data/setting_info.h"
#include "game/scene/camera_mgr.h"
#include "game/ui/tap_gesture.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/repair_fixture.h"

namespace curio::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class RepairDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The repair camera's pose: straight down from 3 units up, half-height 0.4.
    engine::GameObject& go = scene_.create("Cam");
    go.transform().set_position({-8.242f, 3.f, 10.291f});
    go.transform().set_euler_angles({90.f, 0.f, 0.f});
    cam_ = &go.add_component<engine::Camera>();
    cam_->orthographic = true;
    cam_->orthographic_size = 0.4f;
  }
  Vec2 Pixel(const Vec3& p) const {
    const Vec3 s = cam_->world_to_screen_point(p, 450.f, 800.f);
    return {s.x, s.y};
  }
  engine::Scene scene_;
  engine::Camera* cam_ = nullptr;
  RepairDragBounds bounds_{-8.417f, -8.067f, 10.045f, 10.677f};
};

TEST_F(RepairDragTest, PieceStaysALiftAboveTheFingerWhereverItGoes) {
  const float lift = RepairDrag::LiftPixels(450.f, 800.f);
  EXPECT_FLOAT_EQ(lift, 66.f);
  for (Vec2 finger : {Vec2(225.f, 450.f), Vec2(150.f, 520.f), Vec2(300.f, 380.f)}) {
    const Vec3 p = RepairDrag::PiecePosition(*cam_, finger, 450.f, 800.f, 0.53f, bounds_);
    EXPECT_FLOAT_EQ(p.y, 0.53f);
    const Vec2 seen = Pixel(p);
    EXPECT_NEAR(seen.x, finger.x, 0.01f);
    EXPECT_NEAR(seen.y, finger.y - lift, 0.01f);
  }
}

TEST_F(RepairDragTest, BoundsHoldThePieceAndLetItGoBackUnderTheFinger) {
  const Vec3 far = RepairDrag::PiecePosition(*cam_, {-900.f, -900.f}, 450.f, 800.f, 0.53f, bounds_);
  EXPECT_FLOAT_EQ(far.x, bounds_.lowX);
  EXPECT_FLOAT_EQ(far.z, bounds_.highZ);
  // Back from beyond the bound, the piece is where the finger is again (no drift).
  const Vec2 finger{225.f, 450.f};
  const Vec2 seen = Pixel(RepairDrag::PiecePosition(*cam_, finger, 450.f, 800.f, 0.53f, bounds_));
  EXPECT_NEAR(seen.x, finger.x, 0.01f);
  EXPECT_NEAR(seen.y, finger.y - RepairDrag::LiftPixels(450.f, 800.f), 0.01f);
  // A wide window keeps the lift to a tenth of its height.
  EXPECT_FLOAT_EQ(RepairDrag::LiftPixels(1600.f, 600.f), 60.f);
}

}  // namespace
}  // namespace curio::testing

namespace curio::testing {
namespace {

// Tap instead of drag on the shipped repair table and window, by pointer events only.
class RepairTapTest : public RepairTest {
 protected:
  static RepairDrag& Drag() { return CameraMgr::Instance().repairDrag(); }
  static engine::Transform* PlaceOf(int n) {
    return Find("World/RepairView/Dark/TeaBowl")->transform().child(static_cast<std::size_t>(n - 1));
  }
  static engine::Color Shade(int n) {
    return PlaceOf(n)->game_object().get_component<engine::MeshRenderer>()->colour;
  }
  static engine::Vec2 EntryPixel(int n) {
    const engine::Vec3 p = Window().itemList()[static_cast<std::size_t>(n - 1)]->GetPoint()->position();
    return engine::UiScreen::current().to_pixels({p.x, p.y});
  }
  static engine::Vec2 PlacePixel(int n) {
    return PixelOf(CameraMgr::Instance().m_repairCamera(), PlaceOf(n)->position());
  }
  // From the entry to where the finger holds the piece on its place (the piece rides above).
  void DragPiece(int n) {
    const engine::Vec2 to = PlacePixel(n) + engine::Vec2(0.f, RepairDrag::LiftPixels(float(kW), float(kH)));
    const engine::Vec2 from = EntryPixel(n);
    engine::Input::inject_down(from.x, from.y);
    Frame();
    engine::Input::inject_move((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f);
    Frame();
    engine::Input::inject_move(to.x, to.y);
    Frame();
    engine::Input::inject_up(to.x, to.y);
    Frame();
  }
  void TapPieceThenPlace(int n) {
    Tap(EntryPixel(n));
    EXPECT_TRUE(Drag().picked());
    Tap(PlacePixel(n));
  }
  static std::string Count(int n) {
    return std::string(Window().itemList()[static_cast<std::size_t>(n - 1)]->txtCount()->text());
  }
};

TEST_F(RepairTapTest, ARepairByTwoTapsAPieceEndsAsARepairByDrags) {
  enum class Input { Drag, DragWithTaps, TapTap };
  for (Input input : {Input::Drag, Input::DragWithTaps, Input::TapTap}) {
    SCOPED_TRACE(input == Input::Drag ? "drag" : input == Input::TapTap ? "tap-tap" : "drag with taps on");
    TearDown();
    SetUp();
    SettingInfo::Instance().SetTapTap(input != Input::Drag);
    StartRepair(4, {1, 1});
    ASSERT_EQ(BattleMgr::Instance().GuideIndex(), 5);
    // The hint says how: drag, or tap.
    const auto* hint = UiUtil::GetChildControl<engine::Text>(&Window().game_object(), "Root/Hint/Text");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text_id(), input == Input::Drag ? "repair.hint" : "repair.hint.tap");
    // Switched over the open window and back, the hint follows at once.
    SettingInfo::Instance().SetTapTap(input == Input::Drag);
    EXPECT_EQ(hint->text_id(), input == Input::Drag ? "repair.hint.tap" : "repair.hint");
    SettingInfo::Instance().SetTapTap(input != Input::Drag);
    MessageRecorder rec({SendType::UsePiece, SendType::FinishSetPiece, SendType::SetGuide});
    for (int n : {1, 2}) {
      if (input == Input::TapTap)
        TapPieceThenPlace(n);
      else
        DragPiece(n);
    }
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{"UsePiece[true,object,1]", "SetGuide[false]",
                                                        "FinishSetPiece[false,0]", "UsePiece[true,object,2]",
                                                        "SetGuide[false]", "FinishSetPiece[true,1]"}));
    EXPECT_EQ(Count(1), "0");
    EXPECT_EQ(Count(2), "0");
    for (engine::Transform* p : PlaceOf(1)->parent()->children())
      EXPECT_FALSE(p->game_object().active_self());
    Run(3.2f);
    EXPECT_EQ(tea_->LevelCountData(), "1/0/0/0/0");
    EXPECT_EQ(tea_->PieceCountData(), "0/0");
    EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 6);
    EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
    EXPECT_FALSE(Drag().picked());
  }
}

TEST_F(RepairTapTest, APickedPieceWaitsWithItsPlaceLitAndATapOffItsPlaceGivesItBack) {
  StartRepair(13, {2, 1});
  // Without the setting a tap on an entry takes the piece and gives it back on release.
  Tap(EntryPixel(1));
  EXPECT_FALSE(Drag().picked());
  EXPECT_EQ(Table().offsetTarget(), nullptr);

  SettingInfo::Instance().SetTapTap(true);
  const engine::Color shade = Shade(1);
  struct Cancel {
    const char* name;
    engine::Vec2 at;
  };
  const engine::Vec2 tray = EntryPixel(1) + engine::Vec2(-120.f, 0.f);  // left of the first entry
  for (const Cancel& c :
       {Cancel{"its entry again", EntryPixel(1)}, Cancel{"the mat beside the bowl", {40.f, 200.f}},
        Cancel{"the other piece's place", PlacePixel(2)}, Cancel{"the tray", tray}}) {
    SCOPED_TRACE(c.name);
    Tap(EntryPixel(1));
    ASSERT_TRUE(Drag().picked());
    Run(0.5f);  // it waits as long as the player takes
    RepairItem& entry = *Window().itemList()[0];
    EXPECT_TRUE(entry.shownPicked());
    EXPECT_FALSE(Window().itemList()[1]->shownPicked());
    EXPECT_GT(entry.GetPoint()->local_scale().x, 1.f);
    EXPECT_NE(Shade(1), shade);
    ASSERT_NE(Table().offsetTarget(), nullptr);
    EXPECT_FALSE(Table().offsetTarget()->active_self());  // the entry shows the pick, not the piece
    Tap(c.at);
    Frame();
    EXPECT_FALSE(Drag().picked());
    EXPECT_EQ(Table().offsetTarget(), nullptr);
    EXPECT_FALSE(entry.shownPicked());
    EXPECT_FLOAT_EQ(entry.GetPoint()->local_scale().x, 1.f);
    EXPECT_EQ(Shade(1), shade);
    EXPECT_TRUE(PlaceOf(1)->game_object().active_self());
    EXPECT_EQ(Count(1), "2");
  }

  // A tap on another entry picks that piece instead.
  Tap(EntryPixel(1));
  Tap(EntryPixel(2));
  Frame();
  EXPECT_TRUE(Drag().picked());
  EXPECT_EQ(Table().offsetIndex(), 2);
  EXPECT_FALSE(Window().itemList()[0]->shownPicked());
  EXPECT_TRUE(Window().itemList()[1]->shownPicked());
  EXPECT_EQ(Shade(1), shade);

  // A second copy of a placed piece never goes in: it is given back and counted once.
  TapPieceThenPlace(1);
  EXPECT_EQ(Count(1), "1");
  TapPieceThenPlace(1);
  EXPECT_FALSE(Drag().picked());
  EXPECT_EQ(Table().offsetTarget(), nullptr);
  EXPECT_EQ(Count(1), "1");
  EXPECT_EQ(Table().treasureRoot()->child_count(), 1u);
  EXPECT_EQ(tea_->PieceCountData(), "2/1");
}

TEST_F(RepairTapTest, ASmallPlaceTakesATapAnywhereInAFingertipSquareRoundIt) {
  StartRepair(13, {1, 1});
  SettingInfo::Instance().SetTapTap(true);
  Tap(EntryPixel(1));
  ASSERT_TRUE(Drag().picked());
  PlaceOf(1)->set_local_scale(engine::Vec3(0.02f));  // a place a few pixels across
  const engine::Camera& cam = *CameraMgr::Instance().m_repairCamera();
  const engine::Vec2 c = PlacePixel(1);
  const float half = TapGesture::kMinTargetPx * 0.5f;
  struct Case {
    engine::Vec2 offset;
    bool hit;
  };
  for (const Case& k : {Case{{0.f, 0.f}, true}, Case{{half - 5.f, 0.f}, true},
                        Case{{0.f, -(half - 5.f)}, true}, Case{{half - 5.f, half - 5.f}, true},
                        Case{{half + 5.f, 0.f}, false}, Case{{0.f, half + 5.f}, false}}) {
    SCOPED_TRACE(::testing::Message() << k.offset.x << "," << k.offset.y);
    EXPECT_EQ(Table().OnPlace(cam, c + k.offset, float(kW), float(kH)), k.hit);
  }
  Tap(c + engine::Vec2(half - 5.f, 0.f));
  EXPECT_EQ(Count(1), "0");
}

}  // namespace
}  // namespace curio::testing
