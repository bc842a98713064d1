// The welcome-back report with the injected clock: what was paid for 100 s away, for an
// absence past the income countdown, and nothing (logged) for a clock set back a year or ten
// years ahead.
#include "game/economy/offline_report.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/offline_mgr.h"
#include "game/model/area_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_fixture.h"

namespace curio::testing {
namespace {

// Checks that one restart both pays offline income into the pot and leaves a report behind.
// SetUp() puts a repaired item on display, so there is an income and a running countdown to
// measure against. The tests note the pot or the time left first, because Restart() may change
// both, then restart with the clock moved by some seconds. Pending() tells whether a report waits,
// and after Take() nothing is pending any more.
class OfflineReportTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A repaired tea bowl on show in the first room: the museum earns.
    ItemInfo& bowl = *ItemMgr::Instance().GetInfoByIndex(101);
    for (std::size_t i = 0; i < bowl.PieceCountList().size(); ++i) bowl.AddPiece(true, static_cast<int>(i));
    ASSERT_TRUE(bowl.CheckCanFix());
    bowl.AddItem();
    WorldMgr::Instance().worldInfo().mapInfo().Unlock(0);
    AreaMgr::Instance().Unlock(0);
    ASSERT_TRUE(AreaMgr::Instance().GetAreaByIndex(101)->TryBuy());
    bowl.SetShow(1);
    ASSERT_TRUE(AreaMgr::Instance().SetShow(&bowl));
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test goes on without
    // an income, when nothing would be paid for any absence.
    ASSERT_GT(WorldMgr::Instance().GetIncome(), 0.0);
    Run(1.f);
  }
  static double Pot() { return CurrencyMgr::Instance().OffsetGold(); }
  static float TimeLeft() {
    float left = 0.f;
    WorldMgr::Instance().GetInocmeTime(left);
    return left;
  }
};

TEST_F(OfflineReportTest, AHundredSecondsAwayAreAllPaidAndReported) {
  const double pot = Pot();
  const double income = WorldMgr::Instance().GetIncome();
  Restart(100);
  ASSERT_TRUE(OfflineReport::Instance().Pending());
  const OfflineGain g = OfflineReport::Instance().Take();
  EXPECT_EQ(g.away, 100);
  EXPECT_EQ(g.counted, 100);
  EXPECT_NEAR(g.earned, income * 100, 1.0);  // the pot holds whole gold
  EXPECT_DOUBLE_EQ(Pot(), pot + g.earned);
  EXPECT_FALSE(g.potFull);
  EXPECT_FALSE(OfflineReport::Instance().Pending());
}

TEST_F(OfflineReportTest, AnAbsencePastTheCountdownCountsOnlyWhatWasLeftOfIt) {
  // The cast drops the fraction, so the checks work in whole seconds: with 3599 left, 10797 s away
  // count as 3599.
  const std::int64_t left = static_cast<std::int64_t>(TimeLeft());
  ASSERT_GT(left, 100);
  Restart(left * 3);
  ASSERT_TRUE(OfflineReport::Instance().Pending());
  const OfflineGain g = OfflineReport::Instance().Take();
  EXPECT_EQ(g.away, left * 3);
  EXPECT_EQ(g.counted, left);
  EXPECT_NEAR(g.earned, WorldMgr::Instance().GetIncome() * static_cast<double>(left), 1.0);
}

TEST_F(OfflineReportTest, AClockSetBackAYearPaysNothingShowsNothingAndIsLogged) {
  const double pot = Pot();
  engine::LogCapture log;
  Restart(-365LL * 24 * 3600);
  EXPECT_FALSE(OfflineReport::Instance().Pending());
  EXPECT_DOUBLE_EQ(Pot(), pot);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "clock went back"));
}

TEST_F(OfflineReportTest, AClockTenYearsAheadShowsNothingAndPaysNoMoreThanTheCountdown) {
  const double pot = Pot();
  const float left = TimeLeft();
  // Upper bound for the pay: all the time left at the current income, plus one gold for rounding.
  // At 0.101 a second with 3599 s left that is about 364.5.
  const double most = WorldMgr::Instance().GetIncome() * static_cast<double>(left) + 1.0;
  engine::LogCapture log;
  Restart(10LL * 365 * 24 * 3600);
  EXPECT_FALSE(OfflineReport::Instance().Pending());
  EXPECT_GE(Pot(), pot);
  EXPECT_LE(Pot(), pot + most);
  EXPECT_LE(Pot(), CurrencyMgr::Instance().maxGold());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "days ahead"));
}

TEST_F(OfflineReportTest, AShortAbsenceOrAFirstStartGetsNoPanel) {
  Restart(30);
  EXPECT_FALSE(OfflineReport::Instance().Pending());
  // The new in-memory store holds nothing from the earlier run, so this start has no previous time
  // to measure an absence from.
  ResetGameProcess(options, std::make_unique<engine::MemoryPrefsStore>());
  StartGameModel();
  EXPECT_FALSE(OfflineReport::Instance().Pending());
}

}  // namespace
}  // namespace curio::testing
