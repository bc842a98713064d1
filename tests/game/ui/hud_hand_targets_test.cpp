// The hand targets windows install: a slot answers while its window lives and is emptied
// when it goes, without emptying a later window's installation.
#include "game/ui/hud_hand_targets.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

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
