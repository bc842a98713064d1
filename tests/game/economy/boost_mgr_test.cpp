// Boost stock and wall-clock timers, the total multiplier and the fly-reward clock.
#include "game/economy/boost_mgr.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/data/local_save.h"
#include "game/data/ref_boost.h"
#include "game/economy/time_mgr.h"
#include "tests/common/game_state_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Drives BoostMgr with two hand-made records, a store and a clock the tests move themselves. Init
// turns records into stock entries and builds the timers; AddTime and Use set a timer's end, and
// the sum of the running multiples is sent out when it changes. A timer holds wall-clock seconds,
// while Tick counts the frame time it is given, so a test has to move both for an end to be
// noticed. Stamps and stock go to the store, which is how they outlast a restart.
class BoostMgrTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    AddRecord(1, BoostType::Boost_x2, 2.f, 300, "x2");
    AddRecord(2, BoostType::Boost_x5, 5.f, 600, "x5");
  }
  static void AddRecord(int index, BoostType type, float mul, int time, const char* icon) {
    auto r = std::make_unique<RefBoost>();
    r->Index = index;
    r->BoostType = type;
    r->Multiple = mul;
    r->Time = time;
    r->IconStr = icon;
    RefBoost::cacheMap.Set(index, std::move(r));
  }
  static std::int64_t Now() { return TimeMgr::GetTimeStamp(true); }
  static void AdvanceSeconds(std::int64_t s) { engine::UtcClock::advance_ms(s * 1000); }
  BoostMgr& boost() { return BoostMgr::Instance(); }
};

TEST_F(BoostMgrTest, NothingRunningGivesATotalOfOne) {
  MessageRecorder rec({SendType::TotalBoostMulChange});
  // Before Init the raw total is 0, but GetTotalMul already answers 1, so income multiplied by it
  // is not wiped out.
  EXPECT_EQ(boost().TotalMul(), 0.f);
  EXPECT_EQ(boost().GetTotalMul(), 1.f);
  boost().Init();
  EXPECT_EQ(boost().TotalMul(), 1.f);
  EXPECT_EQ(boost().GetTotalMul(), 1.f);
  EXPECT_EQ(rec.messages().size(), 1u);  // 0 -> 1 is a change
  // There is one stock entry for each of the two records, but one timer for each of the nine
  // types. A timer without a record gets a multiple of 1.
  EXPECT_EQ(boost().infoList().size(), 2u);
  ASSERT_EQ(boost().timerList().size(), 9u);
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x5)->multiple(), 5.f);
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x5)->iconStr(), "x5");
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x10)->multiple(), 1.f);  // no record
}

TEST_F(BoostMgrTest, AddTimeStartsAnIdleTimerAndExtendsARunningOne) {
  boost().Init();
  const std::int64_t t = Now();
  MessageRecorder rec({SendType::TotalBoostMulChange});
  boost().AddTime(BoostType::Boost_x2, 300);
  BoostTimer* timer = boost().GetTimer(BoostType::Boost_x2);
  // TotalTime is the moment the boost ends, not a length, and LastTime the moment it was started.
  // Both are in the store as soon as AddTime returns.
  EXPECT_EQ(timer->TotalTime(), t + 300);
  EXPECT_EQ(timer->LastTime(), t);
  EXPECT_EQ(Store().get_string("BoostTotalTime_Boost_x2"), std::to_string(t + 300));
  EXPECT_EQ(Store().get_string("BoostLastTime_Boost_x2"), std::to_string(t));
  EXPECT_EQ(boost().GetTotalMul(), 2.f);
  EXPECT_EQ(rec.messages().size(), 1u);

  AdvanceSeconds(100);
  boost().AddTime(BoostType::Boost_x2, 300);
  // The new 300 seconds follow the old end, not the present moment: t + 300 + 300 = t + 600, where
  // counting from now would give t + 400. The start stamp stays as it was.
  EXPECT_EQ(timer->TotalTime(), t + 600);
  EXPECT_EQ(timer->LastTime(), t);
  EXPECT_EQ(rec.messages().size(), 1u);  // the total did not change

  boost().AddTime(BoostType::Boost_x5, 10);
  // 2 + 5 = 7; multiplying them would give 10.
  EXPECT_EQ(boost().GetTotalMul(), 7.f);  // kinds add up
}

TEST_F(BoostMgrTest, TheTotalFallsBackWithinASecondOfTheEnd) {
  boost().Init();
  boost().AddTime(BoostType::Boost_x2, 300);
  // Created after AddTime, so it records only the fall from 2 to 1 and not the rise before it.
  MessageRecorder rec({SendType::TotalBoostMulChange});
  AdvanceSeconds(299);
  boost().Tick(1.f);
  EXPECT_EQ(boost().GetTotalMul(), 2.f);
  // The clock now stands at the end, 300 seconds in, yet the total is recounted only when the
  // ticks add up to a second. The first half second leaves it at 2 and the second half brings it
  // to 1.
  AdvanceSeconds(1);
  boost().Tick(0.5f);
  EXPECT_EQ(boost().GetTotalMul(), 2.f);  // not counted yet
  boost().Tick(0.5f);
  EXPECT_EQ(boost().GetTotalMul(), 1.f);
  EXPECT_FALSE(boost().GetTimer(BoostType::Boost_x2)->inUse());
  EXPECT_EQ(rec.messages().size(), 1u);
  // Expired timers start from now again.
  boost().AddTime(BoostType::Boost_x2, 50);
  // The old end has passed, so the 50 seconds count from now. Adding them to the old end would
  // lose the time since then.
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x2)->TotalTime(), Now() + 50);
}

TEST_F(BoostMgrTest, ATimerKeepsRunningAcrossARestart) {
  boost().Init();
  boost().AddTime(BoostType::Boost_x5, 600);
  // Dropping the singletons leaves only the stored stamps, and the clock goes on while no manager
  // exists. Of 600 seconds, 400 are left after 200; after 400 more, none are, and a timer with
  // nothing left does not count.
  DropAllSingletonsForTests();
  AdvanceSeconds(200);
  boost().Init();
  EXPECT_EQ(boost().GetTotalMul(), 5.f);
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x5)->OffestTime(), 400);
  DropAllSingletonsForTests();
  AdvanceSeconds(400);
  boost().Init();
  EXPECT_EQ(boost().GetTotalMul(), 1.f);
}

TEST_F(BoostMgrTest, StockIsStoredAndUsingMoreThanHeldIsRefused) {
  // Stock is read by Init, so it has to be stored before.
  Store().set_int("BoostBackpack_2", 3);
  boost().Init();
  BoostInfo* info = boost().GetInfo(2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->BoostBackpack(), 3);
  {
    engine::LogCapture log;
    // Asking for 4 of 3 is refused as a whole: neither the stock nor the timer changes.
    info->Use(4);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Not much boost_2"));
  }
  EXPECT_EQ(info->BoostBackpack(), 3);
  EXPECT_FALSE(boost().GetTimer(BoostType::Boost_x5)->inUse());
  info->Use(2);  // one use adds the record's time once
  EXPECT_EQ(Store().get_int("BoostBackpack_2"), 1);
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x5)->TotalTime(), Now() + 600);

  // Here the added boost goes into use at once: its timer runs and the stock ends at 0.
  boost().AddBoost(1, true, false);
  EXPECT_EQ(boost().GetInfo(1)->BoostBackpack(), 0);
  EXPECT_TRUE(boost().GetTimer(BoostType::Boost_x2)->inUse());
  boost().AddBoost(99, true, false);  // no such record: nothing
}

// A SaveGame message stamps all timers with the present second, including idle ones and those
// without a record, as the stored x100 stamp shows.
TEST_F(BoostMgrTest, SaveGameStampsEveryTimerAndReportsTheTimeLeft) {
  boost().Init();
  boost().AddTime(BoostType::Boost_x5, 600);
  boost().AddTime(BoostType::Boost_x2, 300);
  AdvanceSeconds(100);
  Send::SendMsg(SendType::SaveGame);
  const std::int64_t now = Now();
  for (const auto& timer : boost().timerList()) EXPECT_EQ(timer->LastTime(), now);
  EXPECT_EQ(Store().get_string("BoostLastTime_Boost_x100"), std::to_string(now));
  const auto dic = boost().GetUseTimeDic();
  ASSERT_EQ(dic.size(), 2u);
  // The list goes by type and not by the order of adding: x2 comes first with 300 - 100 = 200
  // seconds left, then x5 with 600 - 100 = 500.
  EXPECT_EQ(dic[0], (std::pair<float, std::int64_t>{2.f, 200}));
  EXPECT_EQ(dic[1], (std::pair<float, std::int64_t>{5.f, 500}));
  EXPECT_EQ(boost().GetBoostMulDes(), "x7");
}

// The text is refused as a whole; its leading 17 is not used.
TEST_F(BoostMgrTest, AStoredStampThatIsNoNumberLogsAndReadsZero) {
  Store().set_string("BoostTotalTime_Boost_x2", "17x");
  engine::LogCapture log;
  boost().Init();
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x2)->TotalTime(), 0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "17x"));
}

TEST_F(BoostMgrTest, AStampOutsideThePlausibleYearsLogsTheKeyAndReadsZero) {
  // The most negative 64-bit value made CountTime overflow; a stamp in the year 30000 is no
  // boost either.
  Store().set_string("BoostTotalTime_Boost_x2", "-9223372036854775808");
  // This one is a start stamp, so both kinds of stored stamp are shown to be checked. It fits in
  // 64 bits and parses; it is the range check that refuses it.
  Store().set_string("BoostLastTime_Boost_x4", "9223372036854775807");
  Store().set_string("BoostTotalTime_Boost_x5", "884541340800");
  engine::LogCapture log;
  boost().Init();
  for (BoostType t : {BoostType::Boost_x2, BoostType::Boost_x5}) {
    EXPECT_EQ(boost().GetTimer(t)->TotalTime(), 0);
    EXPECT_FALSE(boost().GetTimer(t)->inUse());
  }
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x4)->LastTime(), 0);
  EXPECT_EQ(boost().GetTotalMul(), 1.f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"BoostTotalTime_Boost_x2\" = -9223372036854775808"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"BoostLastTime_Boost_x4\""));
  // Time added at the top of the range ends there instead of wrapping round.
  boost().AddTime(BoostType::Boost_x2, 300);
  // The timer is already running, so this adds to a present-day end. The plain sum would pass the
  // 64-bit limit, which is undefined for signed integers, so it has to stop at kMaxTimeStamp.
  boost().GetTimer(BoostType::Boost_x2)->AddTime(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(boost().GetTimer(BoostType::Boost_x2)->TotalTime(), LocalSave::kMaxTimeStamp);
}

TEST_F(BoostMgrTest, FlyRewardShowsOnceAMinuteInTheMuseumWithIncome) {
  // Static, so the hook lambdas can read them without a capture and stay valid if called after the
  // test body ends.
  static double income = 1.0;
  static bool museum = true;
  GetEconomyHooks().income_per_second = [] { return income; };
  GetEconomyHooks().in_museum = [] { return museum; };
  boost().Init();
  MessageRecorder rec({SendType::ShowFlyReward});
  // 59 ticks of a second show nothing and the 60th sends the message. While the reward shows the
  // clock stands still, so 200 further ticks send no second one; HideFlyReward sets it going
  // again.
  for (int i = 0; i < 59; ++i) boost().Tick(1.f);
  EXPECT_TRUE(rec.messages().empty());
  boost().Tick(1.f);
  EXPECT_EQ(rec.messages().size(), 1u);
  EXPECT_TRUE(boost().IsShowFly());
  for (int i = 0; i < 200; ++i) boost().Tick(1.f);
  EXPECT_EQ(rec.messages().size(), 1u);  // the clock stops while it shows

  Send::SendMsg(SendType::HideFlyReward);
  museum = false;  // a chance outside the museum is lost until the next minute
  for (int i = 0; i < 60; ++i) boost().Tick(1.f);
  EXPECT_EQ(rec.messages().size(), 1u);
  museum = true;
  // Back in the museum but without income, the minute passes with no reward. Both conditions must
  // hold when it is up.
  income = 0.0;
  for (int i = 0; i < 60; ++i) boost().Tick(1.f);
  EXPECT_EQ(rec.messages().size(), 1u);
  income = 1.0;
  for (int i = 0; i < 60; ++i) boost().Tick(1.f);
  EXPECT_EQ(rec.messages().size(), 2u);
}

// With no income or museum hook set, two full minutes pass without a reward, and the fly clock
// reads 0 at the end.
TEST_F(BoostMgrTest, WithoutTheWorldModelNoFlyRewardShows) {
  boost().Init();
  MessageRecorder rec({SendType::ShowFlyReward});
  for (int i = 0; i < 120; ++i) boost().Tick(1.f);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(boost().curShowFlyTime(), 0.f);
}

// A tie goes to the even second: 10500 gives 10 but 11500 gives 12, and -1500 gives -2. One
// millisecond past the tie, 10501, gives 11. Without rounding, the call returns the milliseconds
// unchanged.
TEST(TimeMgr, RoundsMillisecondsToTheNearestSecondTiesToEven) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {10000, 10}, {10499, 10}, {10500, 10}, {10501, 11}, {11500, 12}, {11499, 11}, {-1500, -2},
  };
  for (const auto& [ms, s] : cases) {
    engine::UtcClock::set_fixed_ms(ms);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), s) << ms;
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), ms);
  }
  // This test has no fixture to restore the clock, so it does so itself; a fixed time would carry
  // over into later tests.
  engine::UtcClock::use_system();
}

}  // namespace
}  // namespace curio
