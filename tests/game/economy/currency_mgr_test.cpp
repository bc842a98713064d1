// Gold, uncollected gold, the cap, collecting, and the grade.
#include "game/economy/currency_mgr.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/economy/grade_mgr.h"
#include "tests/common/game_state_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Checks how held gold, uncollected gold and the grade are loaded, changed, stored and announced.
// A typical test puts text in the store or calls a setter, then compares the getter, the stored
// text and the messages caught by a recorder. Init reads the store, so a test that seeds stored
// values does so before calling it. Recorders and log captures are created just before the step
// under test, which keeps earlier setup out of their lists.
class CurrencyMgrTest : public testing::GameStateTest {
 protected:
  CurrencyMgr& cur() { return CurrencyMgr::Instance(); }
};

// With nothing stored, 500 is a default held in memory only: no message goes out, and the store
// still has no "Gold" entry afterwards. The cap is 0 until RefreshMaxGold is called.
TEST_F(CurrencyMgrTest, FreshStoreStartsWith500GoldSilently) {
  MessageRecorder rec({SendType::GoldChange, SendType::OffetGoldChange, SendType::GradeChange});
  cur().Init();
  GradeMgr::Instance().Init();
  EXPECT_EQ(cur().Gold(), 500);
  EXPECT_EQ(cur().OffsetGold(), 0);
  EXPECT_EQ(cur().maxGold(), 0);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 0);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_FALSE(Store().has("Gold"));
}

TEST_F(CurrencyMgrTest, InitReadsStoredPotsWithoutRounding) {
  Store().set_string("Gold", "100.7");
  Store().set_string("OFFSET_GOLD", "12");
  cur().Init();
  EXPECT_EQ(cur().Gold(), 100.7);
  EXPECT_EQ(cur().OffsetGold(), 12);
}

// A leading number does not rescue the text: "12abc" gives 0, neither 12 nor the default of 500.
TEST_F(CurrencyMgrTest, UnreadableStoredGoldLogsAndReadsZero) {
  Store().set_string("Gold", "12abc");
  engine::LogCapture log;
  cur().Init();
  EXPECT_EQ(cur().Gold(), 0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "12abc Error:"));
}

TEST_F(CurrencyMgrTest, StoredAmountsAndGradesOutsideTheirRangeAreBroughtIntoIt) {
  Store().set_string("Gold", "-500");
  Store().set_string("OFFSET_GOLD", "-1");
  Store().set_int("Grade", -1);
  engine::LogCapture log;
  cur().Init();
  GradeMgr::Instance().Init();
  EXPECT_EQ(cur().Gold(), 0);
  EXPECT_EQ(cur().OffsetGold(), 0);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 0);
  for (const char* key : {"\"Gold\" = -500", "\"OFFSET_GOLD\" = -1", "\"Grade\" = -1"})
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, key)) << key;
}

// The text is 1,048,576 sevens and an "x". The error must still name the key, yet stay under 400
// characters, so damaged data cannot flood the log.
TEST_F(CurrencyMgrTest, AnUnreadableAmountIsLoggedWithItsKeyAndCutShort) {
  Store().set_string("Gold", std::string(1 << 20, '7') + "x");
  engine::LogCapture log;
  cur().Init();
  EXPECT_EQ(cur().Gold(), 0);
  ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
  const std::string& line = log.lines().back().text;
  EXPECT_NE(line.find("\"Gold\""), std::string::npos);
  EXPECT_LT(line.size(), 400u);
}

TEST_F(CurrencyMgrTest, WritingGoldRoundsTiesToEvenInTheFieldAndAwayFromZeroInTheStore) {
  struct Case {
    double value;
    double field;
    const char* stored;
  };
  // The two roundings differ only on some ties: 100.5 is held as 100 but stored as "101", while
  // 3.5 gives 4 in both. A direct write of -2.5 keeps its sign; only loading lifts negatives to 0.
  const Case cases[] = {{100.5, 100, "101"}, {2.5, 2, "3"}, {3.5, 4, "4"},
                        {-2.5, -2, "-3"},    {7.4, 7, "7"}, {620, 620, "620"}};
  cur().Init();
  for (const auto& c : cases) {
    MessageRecorder rec({SendType::GoldChange});
    // Read before the write because the message carries the old and the new amount. The first case
    // starts from 500, each later one from the previous case's field value.
    const double before = cur().Gold();
    cur().SetGold(c.value);
    EXPECT_EQ(cur().Gold(), c.field) << c.value;
    EXPECT_EQ(Store().get_string("Gold"), c.stored) << c.value;
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0], fmt::format("GoldChange[{},{}]", before, c.field));
  }
}

// Level 2 gives a cap of 10000, the second number in the message. The tie 20000.5 goes to the even
// 20000 in the field and up to "20001" in the store.
TEST_F(CurrencyMgrTest, WritingOffsetGoldAnnouncesItWithTheCap) {
  cur().RefreshMaxGold(2);
  MessageRecorder rec({SendType::OffetGoldChange});
  cur().SetOffsetGold(20000.5);  // a direct write is not capped
  EXPECT_EQ(cur().OffsetGold(), 20000);
  EXPECT_EQ(Store().get_string("OFFSET_GOLD"), "20001");
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"OffetGoldChange[20000,10000]"});
}

// The cap is 5000 per level, so level 3 allows 15000. Adding 25 to 14990 would make 15015 and is
// cut to 15000.
TEST_F(CurrencyMgrTest, AddOffsetGoldStopsAtTheCapOfTheLineLevel) {
  cur().Init();
  cur().RefreshMaxGold(3);
  EXPECT_EQ(cur().maxGold(), 15000);
  cur().SetOffsetGold(14990);
  MessageRecorder rec({SendType::OffetGoldChange});
  cur().AddOffsetGold(25);
  EXPECT_EQ(cur().OffsetGold(), 15000);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"OffetGoldChange[15000,15000]"});

  cur().RefreshMaxGold(1);  // lowering the cap keeps what is held
  EXPECT_EQ(cur().OffsetGold(), 15000);
  cur().RefreshMaxGold(0);
  // The next add does apply a lowered cap: with a cap of 0, the 15000 held plus 10 ends at 0.
  cur().AddOffsetGold(10);
  EXPECT_EQ(cur().OffsetGold(), 0);
}

TEST_F(CurrencyMgrTest, CollectMovesEverythingInOrder) {
  cur().Init();
  cur().RefreshMaxGold(1);
  cur().SetOffsetGold(120);
  // Created after SetOffsetGold, whose own announcement would otherwise come first in the list.
  MessageRecorder rec({SendType::GoldChange, SendType::OffetGoldChange, SendType::ResetIncomeTimer});
  cur().Collect();
  // Gold is credited first (500 + 120 = 620), then the uncollected pot is emptied, then the income
  // timer restarts.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"GoldChange[500,620]", "OffetGoldChange[0,5000]",
                                                      "ResetIncomeTimer[]"}));
  EXPECT_EQ(Store().get_string("Gold"), "620");
  EXPECT_EQ(Store().get_string("OFFSET_GOLD"), "0");
  EXPECT_EQ(Events(), std::vector<std::string>{"CollectMoney"});
}

TEST_F(CurrencyMgrTest, UpgradingTheLineCollectsFirst) {
  cur().Init();
  cur().RefreshMaxGold(1);
  cur().SetOffsetGold(40);
  Send::SendMsg(SendType::UpgradeLine);
  EXPECT_EQ(cur().Gold(), 540);
  EXPECT_EQ(cur().OffsetGold(), 0);
  // After Clear the manager no longer reacts to UpgradeLine, so the second 40 stays uncollected.
  cur().Clear();
  cur().SetOffsetGold(40);
  Send::SendMsg(SendType::UpgradeLine);
  EXPECT_EQ(cur().OffsetGold(), 40);
}

TEST_F(CurrencyMgrTest, AnAmountThatIsNoNumberIsRefusedAndNothingIsLost) {
  cur().Init();
  // 700 differs from the default of 500, so a refused write that fell back to the default would
  // show up.
  cur().SetGold(700);
  MessageRecorder rec({SendType::GoldChange, SendType::OffetGoldChange});
  engine::LogCapture log;
  cur().SetGold(std::numeric_limits<double>::quiet_NaN());
  cur().SetOffsetGold(std::numeric_limits<double>::infinity());
  cur().AddOffsetGold(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(cur().Gold(), 700);
  EXPECT_EQ(cur().OffsetGold(), 0);
  EXPECT_EQ(Store().get_string("Gold"), "700");
  EXPECT_TRUE(rec.messages().empty());
  // Three calls are refused, but only two errors are required, which leaves the number of lines
  // per refusal open.
  EXPECT_GE(log.count(engine::LogLevel::Error), 2u);
}

TEST_F(CurrencyMgrTest, GradeWritesStoreAndAnnounceOnce) {
  MessageRecorder rec({SendType::GradeChange});
  GradeMgr::Instance().SetCurGrade(4);
  EXPECT_EQ(Store().get_int("Grade"), 4);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"GradeChange[]"});
  // Dropping the singletons forces the 4 to come back from the store and not from memory.
  DropAllSingletonsForTests();
  GradeMgr::Instance().Init();
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 4);
}

}  // namespace
}  // namespace curio
