// The hand targets windows install: a slot answers while its window lives and is emptied
// when it goes, without emptying a later window's installation.
#include "game/ui/hud_hand_targets.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/ui/hud_components.h"
#include "game/ui/ui_root_two_d.h"
#include "tests/game/ui/window_fixture.h"

namespace curio {
namespace {

class HandTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearHandTargets(); }
  void TearDown() override { ClearHandTargets(); }
  engine::Scene scene_;
  engine::Transform& a_ = scene_.create("A").transform();
  engine::Transform& b_ = scene_.create("B").transform();
};

TEST_F(HandTargetsTest, ASlotAnswersUntilItsOwnerGoes) {
  EXPECT_EQ(ResolveHandTarget(HandTarget::FirstStand), nullptr);
  {
    HandTargetSlot slot;
    slot.Install(HandTarget::FirstStand, [this] { return &a_; });
    EXPECT_EQ(ResolveHandTarget(HandTarget::FirstStand), &a_);
    EXPECT_EQ(ResolveHandTarget(HandTarget::BagFirstCopy), nullptr);  // other slots untouched
  }
  EXPECT_FALSE(HasHandTarget(HandTarget::FirstStand));
}

TEST_F(HandTargetsTest, AnOldSlotDoesNotEmptyANewerInstallation) {
  auto oldWindow = std::make_unique<HandTargetSlot>();
  oldWindow->Install(HandTarget::ExhibitionClose, [this] { return &a_; });
  HandTargetSlot newWindow;
  newWindow.Install(HandTarget::ExhibitionClose, [this] { return &b_; });
  oldWindow.reset();
  EXPECT_EQ(ResolveHandTarget(HandTarget::ExhibitionClose), &b_);
  // Reinstalled under another name, the slot lets go of the first one.
  newWindow.Install(HandTarget::AreasFirstBuy, [this] { return &b_; });
  EXPECT_FALSE(HasHandTarget(HandTarget::ExhibitionClose));
  EXPECT_EQ(ResolveHandTarget(HandTarget::AreasFirstBuy), &b_);
}

TEST_F(HandTargetsTest, NoneAndOutOfRangeTargetsHoldNothing) {
  SetHandTarget(HandTarget::None, [this] { return &a_; });
  EXPECT_EQ(ResolveHandTarget(HandTarget::None), nullptr);
  EXPECT_EQ(ResolveHandTarget(HandTarget::Count), nullptr);
}

}  // namespace
}  // namespace curio

namespace curio::testing {
namespace {

// The windows that own the hand's controls, built from the shipped templates.
TEST_F(WindowTest, EveryHandTargetOfTheTutorialTableIsInstalledByItsWindow) {
  UseShippedContent();
  RegisterHudComponents();
  UIRootTwoD::Create();
  ClearHandTargets();
  for (const char* name : {"SearchWindow", "RepairWindow", "ShowMainWindow", "ShowRoomWindow"})
    ASSERT_NE(Mgr().GetWindow(name), nullptr) << name;
  for (const GuideStepRow& row : GuideTable()) {
    SCOPED_TRACE(GuideStepName(row.step));
    for (HandTarget t : {row.handAt, row.handTo}) {
      // The door swipe is the HUD's own placement.
      if (t == HandTarget::None || t == HandTarget::WarehouseDoor) continue;
      EXPECT_TRUE(HasHandTarget(t)) << static_cast<int>(t);
    }
  }
}

}  // namespace
}  // namespace curio::testing
