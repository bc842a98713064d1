// The tutorial table: its rows hang together (stages, locks, gestures) and BattleMgr reads
// its steps, locks and restarts from it.
#include "game/model/guide_steps.h"

#include <gtest/gtest.h>

#include "game/model/battle_mgr.h"
#include "tests/common/game_state_fixture.h"

namespace curio {
namespace {

TEST(GuideSteps, RestartStagesAreContiguousAndEachBeginsAtItsOwnRestart) {
  GuideStep stage = GuideStep::DriveCar;
  for (const GuideStepRow& row : GuideTable()) {
    SCOPED_TRACE(GuideStepName(row.step));
    // A restart never moves forward, and it lands on a step that restarts at itself.
    EXPECT_LE(ToInt(row.restartAt), ToInt(row.step));
    EXPECT_EQ(GuideRow(row.restartAt).restartAt, row.restartAt);
    // A new stage begins exactly where the previous one ends.
    if (row.restartAt != stage) {
      EXPECT_EQ(row.restartAt, row.step);
      stage = row.restartAt;
    }
    // BattleMgr's start-up fall-back is the table's.
    EXPECT_EQ(BattleMgr::StageStart(ToInt(row.step)), ToInt(row.restartAt));
  }
}

TEST(GuideSteps, PanningIsLockedExactlyBelowTheCameraLockStep) {
  for (const GuideStepRow& row : GuideTable()) {
    SCOPED_TRACE(GuideStepName(row.step));
    EXPECT_EQ(row.panLocked, ToInt(row.step) < BattleMgr::MAX_GUIDE_INDEX);
  }
}

TEST(GuideSteps, EveryGestureNamesTheTargetsItNeeds) {
  for (const GuideStepRow& row : GuideTable()) {
    SCOPED_TRACE(GuideStepName(row.step));
    if (row.hand == HandGesture::None) {
      EXPECT_EQ(row.handAt, HandTarget::None);
    } else {
      EXPECT_NE(row.handAt, HandTarget::None);
    }
    EXPECT_EQ(row.handTo != HandTarget::None, row.hand == HandGesture::SlideTo);
    // The HUD's own door swipe is a slide; every other target is a window's control.
    if (row.handAt == HandTarget::WarehouseDoor) {
      EXPECT_EQ(row.hand, HandGesture::Slide);
    }
    // A dialog shown with the pointer needs a pointer; a glide needs its time.
    if (row.dialog != kNoDialog) {
      EXPECT_NE(row.pointer, GuideTarget::None);
    }
    if (row.museumGlide != GuideTarget::None) {
      EXPECT_GT(row.glideSeconds, 0.f);
    }
  }
}

TEST(GuideSteps, TheStepEnumAndTheSavedIndexAgree) {
  struct Case {
    int index;
    GuideStep step;
  };
  const Case cases[] = {{-4, GuideStep::DriveCar}, {0, GuideStep::DriveCar}, {4, GuideStep::RepairTable},
                        {16, GuideStep::Done},     {17, GuideStep::Done},    {900, GuideStep::Done}};
  for (const Case& c : cases) EXPECT_EQ(GuideStepFromIndex(c.index), c.step) << c.index;
  EXPECT_EQ(Next(GuideStep::CloseLine), GuideStep::SellRoom);
  EXPECT_EQ(Next(GuideStep::Done), GuideStep::Done);
  EXPECT_STREQ(GuideStepName(GuideStep::CloseExhibition), "CloseExhibition");
}

class GuideBattleTest : public testing::GameStateTest {};

TEST_F(GuideBattleTest, AdvancingFromAStepMovesOnlyWhenTheGameIsAtIt) {
  BattleMgr& battle = BattleMgr::Instance();
  battle.SetGuide(GuideStep::FirstRoom);
  EXPECT_FALSE(battle.AdvanceGuideFrom(GuideStep::MainHall));
  EXPECT_TRUE(battle.AtGuide(GuideStep::FirstRoom));
  EXPECT_TRUE(battle.AdvanceGuideFrom(GuideStep::FirstRoom));
  EXPECT_EQ(battle.Guide(), GuideStep::PressBagCopy);
  EXPECT_EQ(battle.GuideIndex(), 9);
}

TEST_F(GuideBattleTest, LocksHoldOnlyAtTheirStep) {
  BattleMgr& battle = BattleMgr::Instance();
  struct Case {
    GuideStep step;
    GuideLock lock;
    bool locked;
  };
  const Case cases[] = {
      {GuideStep::RepairTable, GuideLock::SearchAgain, true},
      {GuideStep::RepairTable, GuideLock::CheckClose, true},
      {GuideStep::RepairTable, GuideLock::CarButton, true},
      {GuideStep::FinishSearch, GuideLock::CarButton, false},
      {GuideStep::PlacePiece, GuideLock::RepairClose, true},
      {GuideStep::MainHall, GuideLock::RepairClose, false},
      {GuideStep::BuyFirstRoom, GuideLock::AreasClose, true},
      {GuideStep::Done, GuideLock::AreasClose, false},
  };
  for (const Case& c : cases) {
    battle.SetGuide(c.step);
    EXPECT_EQ(battle.GuideLocked(c.lock), c.locked) << GuideStepName(c.step);
  }
}

}  // namespace
}  // namespace curio
