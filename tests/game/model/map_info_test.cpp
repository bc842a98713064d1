// Map squares: prices, unlock grades, stored counts, searching again and the rating prompt.
#include "game/model/map_info.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Follows a map square from its price and lock to the paid search and what comes after it. The
// fixture starts the whole model, so a search can be made directly on the map, which counts
// without charging, through BuySearch, which checks and pays, or by the SearchAgain message, which
// also switches the mode and sets up the warehouse later. Gold, grade, tutorial step and game
// state live in their own managers, and the tests set them there first.
class MapInfoTest : public testing::GameFixture {
 protected:
  // Looked up afresh on every call, so it stays right after a Relaunch has rebuilt the model.
  static MapInfo& Map() { return WorldMgr::Instance().worldInfo().mapInfo(); }
};

TEST_F(MapInfoTest, SearchPricesFollowTheTable) {
  struct Case {
    int square, searches;
    double price;
  };
  // The price is (50 + 5 x searches) x 9 to the power of the square: square 2 after 3 searches
  // costs 65 x 81 = 5265.
  const Case cases[] = {{0, 0, 50},       {0, 1, 55},        {1, 0, 450},
                        {1, 1, 495},      {2, 3, 65 * 81},   {3, 0, 50 * 729},
                        {3, 2, 60 * 729}, {4, 0, 50 * 6561}, {4, 10, 100 * 6561}};
  for (const Case& c : cases) {
    // The stored counts survive this and add up per square. A square's case with searches must
    // therefore come after its zero case, and a second one would start from the earlier count.
    Relaunch();
    for (int i = 0; i < c.searches; ++i) Map().Search(c.square);
    EXPECT_EQ(Map().GetSearchPrice(c.square), c.price) << "square " << c.square << " after " << c.searches;
    // The power is the single-precision one.
    const float factor = std::pow(9.f, static_cast<float>(c.square));
    EXPECT_EQ(Map().GetSearchPrice(c.square), (50.0 + 5.0 * c.searches) * static_cast<double>(factor));
  }
}

// Grade 5 opens square 1, one grade less does not, and square 4 asks for 20. Square 5 is past the
// last of the five and is refused.
TEST_F(MapInfoTest, SquaresUnlockWithTheGrade) {
  EXPECT_TRUE(Map().CheckCanUnlock(0));
  GradeMgr::Instance().SetCurGrade(4);
  EXPECT_FALSE(Map().CheckCanUnlock(1));
  GradeMgr::Instance().SetCurGrade(5);
  EXPECT_TRUE(Map().CheckCanUnlock(1));
  EXPECT_FALSE(Map().CheckCanUnlock(2));
  EXPECT_EQ(Map().GetUnlockLevel(4), 20);
  EXPECT_FALSE(Map().CheckCanUnlock(5));
}

// The counts come back after a kill, but the current square does not and starts at 0 again.
TEST_F(MapInfoTest, CountsAreStoredAsTheyChange) {
  MessageRecorder rec({SendType::RefreshMap});
  Map().Search(2);
  Map().Search(2);
  EXPECT_EQ(Map().curIndex(), 2);
  EXPECT_EQ(Store().get_string("MAP_SEARCH_TIMES"), "0/0/2/0/0");
  EXPECT_EQ(rec.messages().size(), 2u);
  Relaunch();  // killed, never saved
  EXPECT_EQ(Map().GetSearchTimes(2), 2);
  EXPECT_EQ(Map().curIndex(), 0);
  // Unlocking a square sets its count back to zero, and so its price to the starting one.
  Map().Unlock(2);
  EXPECT_EQ(Store().get_string("MAP_SEARCH_TIMES"), "0/0/0/0/0");
}

// The missing squares read 0 and the stored ones are kept: three searches make square 0 cost 50 +
// 15 = 65.
TEST_F(MapInfoTest, AStoredListOfTheWrongLengthIsRepaired) {
  Store().set_string("MAP_SEARCH_TIMES", "3/1");
  Relaunch();
  EXPECT_EQ(Map().SearchTimes(), (std::vector<int>{3, 1, 0, 0, 0}));
  EXPECT_EQ(Map().GetSearchPrice(0), 65.0);
}

TEST_F(MapInfoTest, BuyingASearchChecksTheLockAndTheGoldThenPaysCountsAndLeavesTheFirstSquareStep) {
  AreaMgr::Instance().Unlock(0);
  BattleMgr& battle = BattleMgr::Instance();
  battle.SetGuide(GuideStep::FirstSquare);
  CurrencyMgr& gold = CurrencyMgr::Instance();

  // One gold short of the first price. Square 3 is out of reach for this gold as well, so the
  // answer Locked shows that the lock is checked first.
  gold.SetGold(49);
  EXPECT_EQ(Map().BuySearch(0).result, MapInfo::BuyResult::NoGold);
  EXPECT_EQ(Map().BuySearch(3).result, MapInfo::BuyResult::Locked);
  EXPECT_EQ(gold.Gold(), 49);
  EXPECT_EQ(Map().GetSearchTimes(0), 0);
  EXPECT_TRUE(battle.AtGuide(GuideStep::FirstSquare));

  // The first purchase costs 50 and the second 55, so 500 falls to 450 and then to 395.
  gold.SetGold(500);
  const MapInfo::Purchase first = Map().BuySearch(0);
  EXPECT_EQ(first.result, MapInfo::BuyResult::Bought);
  EXPECT_TRUE(first.firstSquareDone);
  EXPECT_EQ(gold.Gold(), 450);
  EXPECT_EQ(Map().GetSearchTimes(0), 1);
  EXPECT_TRUE(battle.AtGuide(GuideStep::PickPieces));
  // Past the step a purchase leaves the tutorial alone; the price has risen.
  const MapInfo::Purchase second = Map().BuySearch(0);
  EXPECT_FALSE(second.firstSquareDone);
  EXPECT_EQ(gold.Gold(), 395);
  EXPECT_TRUE(battle.AtGuide(GuideStep::PickPieces));
  // The mode is the view's to switch.
  EXPECT_EQ(battle.State(), BattleState::Show);
}

TEST_F(MapInfoTest, SearchingAgainPaysCountsSwitchesAndSetsTheWarehouseASecondLater) {
  GradeMgr::Instance().SetCurGrade(5);
  CurrencyMgr::Instance().SetGold(1000.0);
  Map().Search(1);
  // Created after the direct search, whose own RefreshMap would otherwise head the list.
  MessageRecorder rec(
      {SendType::GoldChange, SendType::RefreshMap, SendType::ChangeMode, SendType::SetWareHouse});
  // Square 1 has been searched once, so the next search costs 55 x 9 = 495 and leaves 505 of the
  // 1000.
  EXPECT_EQ(WorldMgr::Instance().GetAgainPrice(), 495.0);
  Send::SendMsg(SendType::SearchAgain);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 505.0);
  EXPECT_EQ(Map().GetSearchTimes(1), 2);
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Search);
  EXPECT_EQ(rec.messages(),
            (std::vector<std::string>{"GoldChange[1000,505]", "RefreshMap[]", "ChangeMode[true]"}));
  // The frame of the click does not count towards the wait: one second of frames after it.
  Run(1.f, 0.25f);
  EXPECT_EQ(rec.messages().size(), 3u);
  // Of the four quarter-second frames above the first is the click's own, leaving 0.75 s counted.
  // This fifth frame completes the second.
  Run(0.25f, 0.25f);
  EXPECT_EQ(rec.messages().back(), "SetWareHouse[1]");
  EXPECT_EQ(WorldMgr::Instance().worldInfo().wareHouseInfo().curIndex(), 2);
}

// Square 0 costs 50, so with 40 neither gold, count nor mode may change.
TEST_F(MapInfoTest, SearchingAgainWithoutTheGoldIsRefused) {
  CurrencyMgr::Instance().SetGold(40.0);
  Send::SendMsg(SendType::SearchAgain);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 40.0);
  EXPECT_EQ(Map().GetSearchTimes(0), 0);
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
}

TEST_F(MapInfoTest, TheRatingPromptComesOnlyBackFromASearch) {
  MessageRecorder rec({SendType::ShowRate});
  Map().Search(0);
  Map().Search(0);
  const BattleState from[] = {BattleState::Repair, BattleState::Sell, BattleState::Map, BattleState::Search};
  // Each round ends in Show, so the state left just before CheckRate is the one under test. Of the
  // four, Search alone brings the prompt.
  for (BattleState s : from) {
    BattleMgr::Instance().SwitchState(s);
    BattleMgr::Instance().SwitchState(BattleState::Show);
    WorldMgr::Instance().CheckRate();
  }
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"ShowRate[1,2]"});
}

}  // namespace
}  // namespace curio
