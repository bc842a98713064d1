// Record classes, their caches and look-ups, and RefDataMgr's loading of the tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/routine/routine_runner.h"
#include "game/data/ref_area.h"
#include "game/data/ref_boost.h"
#include "game/data/ref_data_mgr.h"
#include "game/data/ref_item.h"
#include "game/data/ref_shop.h"
#include "game/data/ref_sign.h"
#include "game/data/ref_sundries.h"
#include "game/data/ref_task.h"
#include "game/data/ref_units.h"
#include "tests/game/data/ref_table_fixture.h"

namespace curio {
namespace {

using testing::RefTableTest;

// Each test writes small tab-separated tables to a scratch folder, has RefDataMgr load them into
// the record classes' static caches, then checks the records through GetRef and the messages
// through a LogCapture. The caches outlive a test, so the fixture empties them before and after
// each one. A capture has to exist before the load it observes. InfoLines keeps the texts of Info
// level in their logged order, which lets a test compare the exact start and end lines whatever
// errors came between them.
std::vector<std::string> InfoLines(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& l : log.lines())
    if (l.level == engine::LogLevel::Info) out.push_back(l.text);
  return out;
}

// Key 101 stands in two rows. The cache keeps one entry for it, in the place of the first row but
// with the data of the last: the order is 303, 101, 201, and 101 is JadeDisc. Row numbers count
// the title and the header, so the data begin at 3 and JadeDisc is row 6.
TEST_F(RefTableTest, CachesIterateInRowOrderAndTheLastRowOfAKeyWins) {
  // Name first, so that two rows can share an Index without sharing the first cell.
  WriteTable("item",
             "kinds\nName\tIndex\tRoomId\tPieceCount\nStoneLion\t303\t3\t4\nTeaBowl\t101\t1\t2\n"
             "BronzeBell\t201\t2\t3\nJadeDisc\t101\t3\t4\n");
  engine::LogCapture log;
  RefDataMgr::LoadGeneric(RefItem::cacheMap);
  std::vector<int> order;
  for (const RefItem& r : RefItem::cacheMap) order.push_back(r.Index);
  EXPECT_EQ(order, (std::vector<int>{303, 101, 201}));
  EXPECT_EQ(RefItem::GetRef(101)->Name, "JadeDisc");
  EXPECT_EQ(RefItem::GetRef(101)->line, 6);
  EXPECT_EQ(RefItem::GetRef(303)->line, 3);
  // The count in the end line is that of cached records, 3, not of the four rows read.
  EXPECT_EQ(InfoLines(log),
            (std::vector<std::string>{"LoadTable:<item> start ...", "LoadTable:<item> end !!! cnt:3"}));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

// The blank line is skipped without being counted. In the text, "1 M" is the fifth line, yet its
// record says 4. The file has CRLF line ends, so Part must equal "M" with no carriage return left
// on it.
TEST_F(RefTableTest, TheLineCounterCountsRowsNotTextLines) {
  WriteTable("units", "u\r\nUnitsID\tPart\r\n0\tK\r\n\r\n1\tM\r\n");
  RefDataMgr::LoadGeneric(RefUnits::cacheMap);
  EXPECT_EQ(RefUnits::GetRef(0)->line, 3);
  EXPECT_EQ(RefUnits::GetRef(1)->line, 4);
  EXPECT_EQ(RefUnits::GetRef(1)->Part, "M");
}

// A column absent from the header is an error, unlike an empty cell under a column that exists.
// Only that field falls back to 0; the rest of the row, such as RoomId, is still read. Nothing
// follows the colon in the message because there is no cell text to quote.
TEST_F(RefTableTest, AMissingColumnIsLoggedWithTableRowAndColumnAndReadsEmpty) {
  WriteTable("item", "kinds\nIndex\tName\tRoomId\n101\tTeaBowl\t1\n");
  engine::LogCapture log;
  RefDataMgr::LoadGeneric(RefItem::cacheMap);
  const RefItem* r = RefItem::GetRef(101);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->PieceCount, 0);
  EXPECT_EQ(r->RoomId, 1);
  ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "表\"RefItem\"：第3行第PieceCount列数据填写错误: "));
}

// Empty cells are silent and malformed ones are logged. Five cells here are empty (one count, one
// name, one boost type, one time, one icon) and add nothing to the error count; "one", "Boost_X4"
// and "fast" make up the three errors.
TEST_F(RefTableTest, EmptyAndMalformedCellsReadAsTheZeroValue) {
  WriteTable("item", "kinds\nIndex\tName\tRoomId\tPieceCount\n101\tTeaBowl\t1\t\n102\t\tone\t2\n");
  WriteTable("boost",
             "b\nIndex\tBoostType\tMultiple\tTime\tIconStr\n1\t\t2.5\t60\ti\n2\tBoost_X4\tfast\t\t\n"
             "3\tBoost_x1000\t1,000\t30\tk\n");
  engine::LogCapture log;
  RefDataMgr::LoadGeneric(RefItem::cacheMap);
  RefDataMgr::LoadGeneric(RefBoost::cacheMap);
  EXPECT_EQ(RefItem::GetRef(101)->PieceCount, 0);
  EXPECT_EQ(RefItem::GetRef(102)->Name, "");
  EXPECT_EQ(RefItem::GetRef(102)->RoomId, 0);
  // An empty enum cell gives the same value as a real Boost_x2, so a reader of the record cannot
  // tell the two apart.
  EXPECT_EQ(RefBoost::GetRef(1)->BoostType, BoostType::Boost_x2);
  EXPECT_FLOAT_EQ(RefBoost::GetRef(1)->Multiple, 2.5f);
  EXPECT_EQ(RefBoost::GetRef(2)->BoostType, BoostType::Boost_x2);  // names are case-sensitive
  EXPECT_EQ(RefBoost::GetRef(2)->Multiple, 0.f);
  EXPECT_EQ(RefBoost::GetRef(2)->Time, 0);
  EXPECT_EQ(RefBoost::GetRef(3)->BoostType, BoostType::Boost_x1000);
  // A comma between thousands is accepted: "1,000" reads as 1000 and is not among the errors.
  EXPECT_FLOAT_EQ(RefBoost::GetRef(3)->Multiple, 1000.f);
  // Malformed cells are data errors: each one is named.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
  // Rows are counted per table from its own title line, so the second data row of either table is
  // row 4.
  EXPECT_TRUE(log.contains("表\"RefItem\"：第4行第RoomId列数据填写错误: one"));
  EXPECT_TRUE(log.contains("表\"RefBoost\"：第4行第BoostType列数据填写错误: Boost_X4"));
  EXPECT_TRUE(log.contains("表\"RefBoost\"：第4行第Multiple列数据填写错误: fast"));
}

TEST_F(RefTableTest, PieceCountsOutsideOneToFiveAreRefusedWithATableError) {
  // 2^31-1 pieces allocated until memory ran out.
  WriteTable("item",
             "kinds\nIndex\tName\tRoomId\tPieceCount\n101\tA\t1\t2147483647\n102\tB\t1\t-2\n"
             "103\tC\t1\t5\n104\tD\t1\t6\n");
  engine::LogCapture log;
  RefDataMgr::LoadGeneric(RefItem::cacheMap);
  // 5 is the highest count accepted and 6 the first one refused. A refused count becomes 0 and is
  // not pulled to the nearest bound; the row still gives a record, so code that uses PieceCount
  // has to cope with 0.
  EXPECT_EQ(RefItem::GetRef(101)->PieceCount, 0);
  EXPECT_EQ(RefItem::GetRef(102)->PieceCount, 0);
  EXPECT_EQ(RefItem::GetRef(103)->PieceCount, 5);
  EXPECT_EQ(RefItem::GetRef(104)->PieceCount, 0);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(log.contains("表\"RefItem\"：第3行第PieceCount列数据填写错误: 2147483647"));
}

// "x" and the empty cell both give key 0. Coin comes later and takes the place of Key, which
// leaves one record for two rows and cnt:1 in the end line.
TEST_F(RefTableTest, ARecordWithoutANumericKeyGetsKeyZeroAndALaterOneReplacesIt) {
  WriteTable("sundries", "s\nName\tIndex\tPrice\tEnName\nKey\tx\t5\tRusty Key\nCoin\t\t8\tOld Coin\n");
  engine::LogCapture log;
  RefDataMgr::LoadGeneric(RefSundries::cacheMap);
  ASSERT_EQ(RefSundries::cacheMap.size(), 1u);
  EXPECT_EQ(RefSundries::GetRef(0)->Name, "Coin");
  EXPECT_TRUE(log.contains("LoadTable:<sundries> end !!! cnt:1"));
}

// The lambdas turn each class's look-up into one function type, with the record pointer widened to
// const void*, so that one loop serves all the classes. The texts are compared whole: RefArea's
// differs in its capital "Error" and in saying "index" instead of "key".
TEST_F(RefTableTest, GetRefMissesAreLoggedWithTheKey) {
  struct Case {
    const void* (*lookup)(int);
    const char* message;
  };
  const Case cases[] = {
      {[](int k) -> const void* { return RefItem::GetRef(k); }, "error RefItem key:999"},
      {[](int k) -> const void* { return RefSundries::GetRef(k); }, "error RefSundries key:999"},
      {[](int k) -> const void* { return RefBoost::GetRef(k); }, "error RefBoost key:999"},
      {[](int k) -> const void* { return RefUnits::GetRef(k); }, "error RefUnits key:999"},
      {[](int k) -> const void* { return RefShop::GetRef(k); }, "error RefShop key:999"},
      {[](int k) -> const void* { return RefArea::GetRefArea(k); }, "Error RefArea index:999"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the misses of earlier cases out of the count of one line.
    engine::LogCapture log;
    EXPECT_EQ(c.lookup(999), nullptr) << c.message;
    ASSERT_EQ(log.lines().size(), 1u) << c.message;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, c.message);
  }
}

// No file is written here. The load logs the failed path and still reaches its end line with
// cnt:0, and pendings must be back at 0 after a failure too.
TEST_F(RefTableTest, AnAbsentTableIsLoggedAndLeavesItsCacheEmpty) {
  engine::LogCapture log;
  RefDataMgr::LoadGeneric(RefArea::cacheMap);
  EXPECT_TRUE(RefArea::cacheMap.empty());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/area"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "LoadTable:<area> end !!! cnt:0"));
  EXPECT_EQ(RefDataMgr::pendings, 0);
}

// A table without data rows is valid: its cache is as empty as that of an absent table, but no
// error is logged.
TEST_F(RefTableTest, ATableWithOnlyItsHeaderLoadsNoRecords) {
  WriteTable("shop", "shop\nItemId\tUnLockType\tParam\tDesc\n");
  engine::LogCapture log;
  RefDataMgr::LoadGeneric(RefShop::cacheMap);
  EXPECT_TRUE(RefShop::cacheMap.empty());
  EXPECT_EQ(InfoLines(log),
            (std::vector<std::string>{"LoadTable:<shop> start ...", "LoadTable:<shop> end !!! cnt:0"}));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(RefTableTest, BoolCellsReadTrueOrFalseInAnyCase) {
  // A minimal record class gives access to GetBool without a real table behind it. Its type name
  // is what the error message quotes.
  struct Flag final : RefBase {
    std::string_view GetTypeName() const override { return "RefFlag"; }
  };
  const D2Table t =
      D2TableMgr::LoadTableByText("flag", "d\nId\tOn\n1\tTrue\n2\tfalse\n3\tTRUE\n4\t\n5\tyes\n", 2, 3);
  std::vector<bool> read;
  engine::LogCapture log;
  for (const auto& e : t) {
    Flag f;
    // GetBool takes only a column name, so LoadByLine has to supply the row first, and ClearData
    // must wait until the cell is read. The loop passes 3 for every row, which is why the error
    // for "yes", in the fifth data row, names row 3.
    f.LoadByLine(e.row, 3);
    read.push_back(f.GetBool("On"));
    RefBase::ClearData();
  }
  EXPECT_EQ(read, (std::vector<bool>{true, false, true, false, false}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "表\"RefFlag\"：第3行第On列数据填写错误: yes");
}

// No table exists in the scratch folder, so each of the six loads fails. That all six start lines
// appear shows that one failed table does not stop the ones after it.
TEST_F(RefTableTest, InitBasicLoadsTheSixTablesInOrder) {
  engine::LogCapture log;
  RefDataMgr::Instance().InitBasic();
  std::vector<std::string> started;
  // Only start lines are kept, since the end lines would double the list without saying more about
  // the order.
  for (const std::string& l : InfoLines(log))
    if (l.ends_with("start ...")) started.push_back(l);
  EXPECT_EQ(started,
            (std::vector<std::string>{"LoadTable:<shop> start ...", "LoadTable:<boost> start ...",
                                      "LoadTable:<units> start ...", "LoadTable:<item> start ...",
                                      "LoadTable:<sundries> start ...", "LoadTable:<area> start ..."}));
}

// The two lines are the whole Info output, so Init itself loads no table. The runner is never
// stepped: the routine has to finish inside start().
TEST_F(RefTableTest, InitRoutineLogsStartAndEnd) {
  engine::LogCapture log;
  engine::RoutineRunner runner;
  runner.start(RefDataMgr::Instance().Init());
  EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"RefDataMgr Init Start!!!", "RefDataMgr Init End!!!"}));
  EXPECT_EQ(runner.running_count(), 0u);
}

// The result is the same as with LoadGeneric. The cache is full and the handle no longer running
// as soon as start() returns, so a caller need not wait for a later frame.
TEST_F(RefTableTest, TheRoutineFormOfLoadingFillsTheCacheAndEnds) {
  WriteTable("units", "u\nUnitsID\tPart\n0\tK\n1\tM\n");
  engine::RoutineRunner runner;
  const engine::RoutineHandle h = runner.start(RefDataMgr::Co_LoadGeneric(RefUnits::cacheMap));
  EXPECT_EQ(RefUnits::cacheMap.size(), 2u);
  EXPECT_FALSE(runner.is_running(h));
}

// RefSign and RefTask have caches and key columns but are not among the tables InitBasic loads.
// Their key names are therefore checked on default-built records.
TEST_F(RefTableTest, TemplateRecordClassesStayEmpty) {
  RefDataMgr::Instance().InitBasic();
  EXPECT_TRUE(RefSign::cacheMap.empty());
  EXPECT_TRUE(RefTask::cacheMap.empty());
  RefSign sign;
  RefTask task;
  EXPECT_EQ(sign.GetFirstKeyName(), "Day");
  EXPECT_EQ(task.GetFirstKeyName(), "TaskId");
}

}  // namespace
}  // namespace curio
