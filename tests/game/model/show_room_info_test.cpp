// The ticket line: income, spawn rhythm, countdown, line price, tickets and the visit order.
#include "game/model/show_room_info.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/economy/currency_mgr.h"
#include "game/model/area_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Follows the ticket line's money from the display to the purse. Copies on display give points,
// and points and line level together give the income per second; while there is an income, frames
// spawn visitors and advance the countdown. Tickets pay into the pot up to its cap, or into the
// gold while auto-collect is on. Display() sets the item's shown level before passing it to
// AreaMgr, and recorders are created before the action they watch.
class ShowRoomInfoTest : public testing::GameFixture {
 protected:
  static ShowRoomInfo& Line() { return WorldMgr::Instance().worldInfo().showRoomInfo(); }
  // Puts one repaired copy of kind index at level on display.
  static void Display(int index, int level = 1) {
    ItemInfo& item = *ItemMgr::Instance().GetInfoByIndex(index);
    // Each merge turns two copies into one of the next level, so a single copy at a level takes
    // 2^(level - 1) repairs: one for level 1, two for level 2, four for level 3.
    for (int i = 0; i < (1 << (level - 1)); ++i) {
      for (int slot = 0; slot < static_cast<int>(item.PieceCountList().size()); ++slot)
        item.AddPiece(true, slot);
      item.AddItem();
    }
    // Levels are emptied from the bottom up, because each round supplies the copies for the next:
    // four of level 1 become two of level 2, then one of level 3.
    for (int l = 1; l < level; ++l)
      while (item.GetCount(l) >= 2) item.LevelUp(l, false);
    item.SetShow(level);
    AreaMgr::Instance().SetShow(&item);
  }
};

TEST_F(ShowRoomInfoTest, NothingOnDisplayEarnsNothingAndSpawnsNoOne) {
  int spawned = 0;
  Line().createPeople.Subscribe([&] { ++spawned; });
  MessageRecorder rec({SendType::RefreshTime});
  EXPECT_EQ(Line().SecondIncome(), 0.0);
  EXPECT_FALSE(Line().canCreate());
  // Three times the 9.9 s between visitors at line level 1, so a spawn that ignored the missing
  // income would be seen.
  Run(30.f, 0.5f);
  EXPECT_EQ(spawned, 0);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(Line().IncomeTimer(), 0.f);
}

TEST_F(ShowRoomInfoTest, OneCopyAtLevelOneGivesTheDescribedNumbers) {
  MessageRecorder rec({SendType::RefreshLineWindow});
  Display(101);
  // Two points at 0.05 gold each make 0.1 a second, and line level 1 adds one per cent: 0.1 x 1.01
  // = 0.101.
  EXPECT_DOUBLE_EQ(Line().SecondIncome(), 0.101);
  EXPECT_EQ(Line().maxIncomeTime(), 3600.f);
  EXPECT_FLOAT_EQ(Line().duration(), 9.9f);
  EXPECT_EQ(CurrencyMgr::Instance().maxGold(), 5000.0);
  EXPECT_EQ(Line().GetPrice(), 3000.0);
  EXPECT_EQ(rec.messages().size(), 1u);  // the display change recomputed the income

  Send::SendMsg(SendType::OpenBoost);
  EXPECT_DOUBLE_EQ(Line().SecondIncome(), 0.202);
}

TEST_F(ShowRoomInfoTest, PointsAndLineLevelMakeTheIncome) {
  Display(101);     // 2 points
  Display(205, 2);  // 12 points
  // 14 points x 0.05. The line level is not part of this figure; it comes in as the factor 1.03
  // once the line is at level 3.
  EXPECT_DOUBLE_EQ(ItemMgr::Instance().GetIncomeInSecond(), 0.7);
  Line().SetLineLevel(3);
  EXPECT_DOUBLE_EQ(Line().SecondIncome(), 1.03 * 0.7);
  EXPECT_EQ(Line().maxIncomeTime(), 7200.f);
  EXPECT_EQ(CurrencyMgr::Instance().maxGold(), 15000.0);
  Line().SetLineLevel(70);
  EXPECT_EQ(Line().duration(), 3.f);
  Line().SetLineLevel(0);
  EXPECT_EQ(Line().SecondIncome(), 0.0);
  EXPECT_EQ(CurrencyMgr::Instance().maxGold(), 0.0);
  float left = -1.f;
  EXPECT_EQ(Line().GetInocmeTime(left), 0.f);
}

TEST_F(ShowRoomInfoTest, LinePriceIsComputedInSinglePrecision) {
  const double expected[] = {3000.0, 3600.0, 4320.0, 5184.0};
  for (int level = 1; level <= 12; ++level) {
    Line().SetLineLevel(level);
    // Both the power and the product are taken in float, and the result is compared exactly.
    // Moving either to double would change the price at some levels, as the last check shows for
    // level 12.
    const float single = 3000.f * std::pow(1.2f, static_cast<float>(level - 1));
    EXPECT_EQ(Line().GetPrice(), static_cast<double>(single)) << "level " << level;
    if (level <= 4) {
      EXPECT_NEAR(Line().GetPrice(), expected[level - 1], 0.01) << "level " << level;
    }
  }
  // Level 12 differs from the double-precision value: the table is the float one.
  EXPECT_NE(Line().GetPrice(), 3000.0 * std::pow(1.2, 11));
}

TEST_F(ShowRoomInfoTest, VisitorsSpawnEveryDurationAndTheCountdownRuns) {
  Display(101);
  int spawned = 0;
  Line().createPeople.Subscribe([&] { ++spawned; });
  MessageRecorder rec({SendType::RefreshTime});
  Run(20.f, 0.25f);  // 9.9 s per visitor: the 40th and the 80th frame
  EXPECT_EQ(spawned, 2);
  ASSERT_EQ(rec.messages().size(), 80u);
  EXPECT_EQ(Line().IncomeTimer(), 20.f);
  // After one frame 3600 - 0.25 = 3599.75 s are left, and 3599.75 / 3600 is 0.99993 and some more
  // digits. Searching at position 0 only compares the beginning, so those further digits do not
  // matter.
  EXPECT_EQ(rec.messages().front().rfind("RefreshTime[3599.75f,0.99993", 0), 0u) << rec.messages().front();
}

TEST_F(ShowRoomInfoTest, TheCountdownStopsAtItsLengthAndRestartsOnlyWithANewIncome) {
  Display(101);
  Run(3600.f, 10.f);
  EXPECT_FALSE(Line().canCountIncome());
  // The reset puts the timer back to 0 but does not let a finished countdown run again, so the 20
  // s played next leave it at 0. Counting resumes after RefreshIncome().
  Send::SendMsg(SendType::ResetIncomeTimer);
  EXPECT_EQ(Line().IncomeTimer(), 0.f);
  Run(20.f, 10.f);
  EXPECT_EQ(Line().IncomeTimer(), 0.f);
  Line().RefreshIncome();
  Run(20.f, 10.f);
  EXPECT_EQ(Line().IncomeTimer(), 20.f);
}

TEST_F(ShowRoomInfoTest, TheRunningCountdownIsStoredAboutOnceASecond) {
  Display(101);
  Store().commit();
  // Half a second is too little for a write. The value is stored at 1 s, stays at 1 through 1.75 s
  // and is stored again at 2 s, so a killed game loses less than about a second.
  Run(0.5f, 0.25f);
  EXPECT_FALSE(Store().has("INCOME_TIME"));
  Run(0.5f, 0.25f);
  EXPECT_EQ(Store().get_float("INCOME_TIME"), 1.f);
  Run(0.75f, 0.25f);
  EXPECT_EQ(Store().get_float("INCOME_TIME"), 1.f);
  Run(0.25f, 0.25f);
  EXPECT_EQ(Store().get_float("INCOME_TIME"), 2.f);
  Send::SendMsg(SendType::ResetIncomeTimer);  // resets are stored at once
  EXPECT_EQ(Store().get_float("INCOME_TIME"), 0.f);
}

TEST_F(ShowRoomInfoTest, TicketsGoToTheCappedPotOrStraightToTheGold) {
  Display(101);
  CurrencyMgr& currency = CurrencyMgr::Instance();
  Send::SendMsg(SendType::RefreshIncome);
  EXPECT_EQ(currency.OffsetGold(), 2.0);  // 0.101 x 15 = 1.515, stored whole
  // One below the cap: 4999 + 1.515 would be 5000.515, so the pot has to stop at 5000.
  currency.SetOffsetGold(4999.0);
  Send::SendMsg(SendType::RefreshIncome);
  EXPECT_EQ(currency.OffsetGold(), 5000.0);

  Run(100.f, 10.f);
  const double gold = currency.Gold();
  WorldMgr::Instance().OnOpenAutoCollect({});
  EXPECT_EQ(currency.Gold(), gold + 5000.0);
  Run(100.f, 10.f);
  Send::SendMsg(SendType::RefreshIncome);
  EXPECT_EQ(currency.Gold(), gold + 5002.0);
  EXPECT_EQ(currency.OffsetGold(), 0.0);
  EXPECT_EQ(Line().IncomeTimer(), 0.f);
}

TEST_F(ShowRoomInfoTest, DecreasingTheTimerStopsAtThePeriod) {
  Display(101);
  Run(1000.f, 10.f);
  // Despite its name the call moves the timer forward, shortening the time left: 1000 + 7200 would
  // be 8200 and is held at the period of 3600.
  Line().DecreaseIncomeTimer(7200);
  EXPECT_EQ(Line().IncomeTimer(), 3600.f);
  float left = -1.f;
  EXPECT_EQ(Line().GetInocmeTime(left), 0.f);
  EXPECT_EQ(left, 0.f);
}

TEST_F(ShowRoomInfoTest, UpgradingRestartsTheCountdownAndStoresTheLevelAtOnce) {
  Line().SetLineLevel(2);
  Display(101);
  Run(50.f, 10.f);
  Line().UpgradeLine();
  EXPECT_EQ(Line().LineLevel(), 3);
  EXPECT_EQ(Line().IncomeTimer(), 0.f);
  EXPECT_EQ(Line().maxIncomeTime(), 7200.f);
  EXPECT_EQ(Store().get_int("LINE_LEVEL"), 3);
}

TEST_F(ShowRoomInfoTest, VisitOrderNamesTheKindAtEachStop) {
  EXPECT_EQ(Line().GetShowList(0), (std::vector<int>{104, 105, 102, 101, 103}));
  EXPECT_EQ(Line().GetShowList(4), (std::vector<int>{504, 505, 501, 502, 503}));
  EXPECT_FALSE(Line().CheckShow(0, 3));
  Display(101);
  // Kind 101 is the fourth entry of the first room's list, so its stop is number 3; stop 0 belongs
  // to kind 104, which is not on display.
  EXPECT_TRUE(Line().CheckShow(0, 3));
  EXPECT_FALSE(Line().CheckShow(0, 0));
  EXPECT_FALSE(Line().CheckShow(5, 0));
}

}  // namespace
}  // namespace curio
