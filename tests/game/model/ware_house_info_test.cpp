// The warehouse: its target kind, the magnifier search and the door tip.
#include "game/model/ware_house_info.h"

#include <set>

#include <gtest/gtest.h>

#include "game/model/item_info.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Checks how the warehouse chooses the kind to look for and how its two timed steps run. While the
// stored first-search flag is set the target is fixed; RefreshRepair clears the flag, and from
// then on the square decides. SetWareHouse also starts the wait for the door tip, while StartCount
// starts the magnifier's progress. Both advance with the frames that Run() plays, so the tests can
// stop one step before an event.
class WareHouseInfoTest : public testing::GameFixture {
 protected:
  static WareHouseInfo& House() { return WorldMgr::Instance().worldInfo().wareHouseInfo(); }
};

TEST_F(WareHouseInfoTest, TheFirstSearchTargetsTheFirstKindWhateverTheSquare) {
  MessageRecorder rec({SendType::RefreshWareHouse});
  for (int square = 0; square < 5; ++square) {
    Send::SendMsg(SendType::SetWareHouse, {Arg(square)});
    ASSERT_NE(House().GetWareHouseItem(), nullptr);
    EXPECT_EQ(House().GetWareHouseItem()->Index(), 101);
  }
  EXPECT_EQ(rec.messages().size(), 5u);
}

TEST_F(WareHouseInfoTest, AfterTheFirstSearchTheTargetIsAKindOfTheSquaresRoom) {
  Send::SendMsg(SendType::RefreshRepair);
  std::set<int> seen;
  // The target is drawn at random, so many draws are needed to see all five kinds; if they are
  // equally likely, 60 draws miss one in fewer than one run in 100,000.
  for (int i = 0; i < 60; ++i) {
    Send::SendMsg(SendType::SetWareHouse, {Arg(2)});
    EXPECT_EQ(House().curIndex(), 3);
    seen.insert(House().GetWareHouseItem()->Index());
  }
  EXPECT_EQ(seen, (std::set<int>{301, 302, 303, 304, 305}));
  Relaunch();  // the flag was stored at once
  EXPECT_FALSE(House().IsFirstSearch());
}

TEST_F(WareHouseInfoTest, ASquareWithoutKindsIsLoggedAndAnnouncesNothing) {
  Send::SendMsg(SendType::RefreshRepair);
  MessageRecorder rec({SendType::RefreshWareHouse});
  engine::LogCapture log;
  Send::SendMsg(SendType::SetWareHouse, {Arg(7)});
  EXPECT_EQ(House().GetWareHouseItem(), nullptr);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(WareHouseInfoTest, AMagnifierSearchReportsProgressThenHidesTheMagnifier) {
  MessageRecorder rec({SendType::SetSearchRate, SendType::SetMagnifier});
  Send::SendMsg(SendType::StartCount, {Arg(nullptr), Arg(engine::Vec3(1.f)), Arg(true)});
  // The search is complete after four steps of 0.25 s. The other half second shows that nothing
  // more is reported once the magnifier is hidden.
  Run(1.5f, 0.25f);
  EXPECT_EQ(rec.messages(),
            (std::vector<std::string>{"SetSearchRate[0.25f]", "SetSearchRate[0.5f]", "SetSearchRate[0.75f]",
                                      "SetSearchRate[1f]", "SetMagnifier[null,vector,false]"}));
  EXPECT_FALSE(House().CheckIsSearching());
}

TEST_F(WareHouseInfoTest, TheDoorTipComesOnceFiveSecondsAfterArriving) {
  MessageRecorder rec({SendType::EnableDoorTip});
  House().SetWareHouse(0);
  Run(4.75f, 0.25f);
  EXPECT_TRUE(rec.messages().empty());
  // The twentieth frame completes the 5 s, and the tip must come in just this frame.
  Run(0.25f, 0.25f);
  EXPECT_EQ(rec.messages().size(), 1u);
  Run(20.f, 0.25f);
  EXPECT_EQ(rec.messages().size(), 1u);
  // Opening the door stops the countdown before it fires.
  House().SetWareHouse(0);
  Run(2.f, 0.25f);
  House().StopCountTip();
  Run(10.f, 0.25f);
  EXPECT_EQ(rec.messages().size(), 1u);
}

}  // namespace
}  // namespace curio
