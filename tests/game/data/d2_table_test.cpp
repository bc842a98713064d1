// The reference table text format: lines, fields, cells and the parser's error lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/d2_table_mgr.h"

namespace curio {
namespace {

// Parses short literal tables whose first line is free text, second line names the fields and
// later lines are records. The helpers flatten a table into keys and cell texts that compare
// directly. Log lines are part of the expected result, so each test starts its capture before it
// parses.
std::vector<std::string> Keys(const D2Table& t) {
  std::vector<std::string> keys;
  for (const auto& e : t) keys.push_back(e.key);
  return keys;
}

// Marker texts keep a missing row or field from passing for an empty cell.
std::string CellOf(const D2Table& t, std::string_view key, std::string_view field) {
  const TableRow* row = t.Find(key);
  if (row == nullptr) return "<no row>";
  const std::string* cell = row->Find(field);
  return cell ? *cell : "<no field>";
}

D2Table Parse(std::string_view text) { return D2TableMgr::LoadTableByText("t", text, 2, 3); }

TEST(D2TableParse, WindowsLineEndsLoadTheSameAsLineFeeds) {
  engine::LogCapture log;
  const D2Table lf = Parse("kinds\nIndex\tName\n101\tTeaBowl\n102\tCeladonVase\n");
  const D2Table crlf = Parse("kinds\r\nIndex\tName\r\n101\tTeaBowl\r\n102\tCeladonVase\r\n");
  for (const D2Table* t : {&lf, &crlf}) {
    EXPECT_EQ(Keys(*t), (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(CellOf(*t, "102", "Name"), "CeladonVase");  // no carriage return left in the last cell
    ASSERT_EQ(t->begin()->row.fields().size(), 2u);
    EXPECT_EQ(t->begin()->row.fields()[1], "Name");  // nor in the last field name
  }
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST(D2TableParse, BlankLinesAreSkippedQuietlyButACarriageReturnLineKeepsItsNumber) {
  // With bare line feeds a blank line is no line at all; a lone "\r" is a line that is skipped.
  struct Case {
    const char* text;
    const char* error;
  };
  // The last line has one cell in a two-field table, so it is rejected, and the number reported
  // for it shows how the blank line before it was counted. Bare line feeds add nothing, giving 5;
  // a lone carriage return or a line of spaces and tabs counts as one, giving 6.
  const Case cases[] = {
      {"d\nIndex\tName\n1\ta\n\n\n2\tb\nlonely\n", "这是一个空行,表:t , 行:5"},
      {"d\r\nIndex\tName\r\n1\ta\r\n\r\n2\tb\r\nlonely\r\n", "这是一个空行,表:t , 行:6"},
      {"d\nIndex\tName\n1\ta\n  \t \n2\tb\nlonely\n", "这是一个空行,表:t , 行:6"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const D2Table t = Parse(c.text);
    EXPECT_EQ(Keys(t), (std::vector<std::string>{"1", "2"})) << c.text;
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, c.error);
  }
}

TEST(D2TableParse, ShortRowsGetEmptyCellsAndExtraCellsAreIgnored) {
  engine::LogCapture log;
  const D2Table t = Parse("d\nIndex\tName\tRoomId\tPieceCount\n101\tTeaBowl\n102\t x \t1\t2\t9\t9\n");
  EXPECT_EQ(CellOf(t, "101", "Name"), "TeaBowl");
  EXPECT_EQ(CellOf(t, "101", "RoomId"), "");
  EXPECT_EQ(CellOf(t, "101", "PieceCount"), "");
  EXPECT_EQ(CellOf(t, "102", "Name"), "x");  // trimmed
  // The line has six cells but the table four fields; the surplus is dropped so that cells and
  // fields stay parallel.
  EXPECT_EQ(t.Find("102")->cells().size(), 4u);
  EXPECT_EQ(CellOf(t, "102", "Missing"), "<no field>");
  EXPECT_EQ(log.lines().size(), 0u);
}

// With two fields a line without a tab counts as blank, but with a single field it is a complete
// record.
TEST(D2TableParse, OneCellLinesAreRejectedOnlyInWiderTables) {
  engine::LogCapture log;
  const D2Table wide = Parse("d\nIndex\tName\n7\n8\tx\n");
  EXPECT_EQ(Keys(wide), std::vector<std::string>{"8"});
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "这是一个空行,表:t , 行:3"));
  log.clear();
  const D2Table narrow = Parse("d\nUnitsID\n7\n8\n");
  EXPECT_EQ(Keys(narrow), (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST(D2TableParse, TheFirstCellIsTheKeyUntrimmedAndARepeatedOneReplacesTheEarlierRow) {
  engine::LogCapture log;
  const D2Table t = Parse("d\nIndex\tName\n 5\ta\n1\tb\n2\tc\n1\td\n");
  // The key keeps its leading space although the same cell read as a field is trimmed. The row for
  // 1 keeps its first place in the order while taking the later content.
  EXPECT_EQ(Keys(t), (std::vector<std::string>{" 5", "1", "2"}));
  EXPECT_EQ(CellOf(t, " 5", "Index"), "5");
  EXPECT_EQ(CellOf(t, "1", "Name"), "d");
  ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains("ParseTable repeated first cell \"1\", table: t, line: 6"));
}

TEST(D2TableParse, RecordsBeforeAnyFieldLineStopTheParseWithAnError) {
  engine::LogCapture log;
  // Line 2 is blank, so it is skipped and no field line is ever read.
  const D2Table t = Parse("d\r\n\r\n1\ta\r\n2\tb\r\n");
  EXPECT_TRUE(t.empty());
  // Two records follow but one error is logged, so the parse ends at the first of them.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "ParseTable fieldCnt null(fieldLine: 2), name: t");
}

TEST(D2TableParse, DescriptionAndFieldLinesAloneGiveNoRowsAndNoError) {
  engine::LogCapture log;
  EXPECT_TRUE(Parse("d\nIndex\tName\n").empty());
  EXPECT_TRUE(Parse("d\nIndex\tName").empty());
  EXPECT_TRUE(Parse("").empty());
  EXPECT_TRUE(Parse("\n\n\n").empty());
  // A null resource counts as an empty table and is not reported.
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST(D2TableParse, LoadTableNamesTheTableAfterTheResource) {
  engine::LogCapture log;
  // The lone cell is there to provoke an error, which must carry the resource's name.
  const TextResource res{"item", "d\nIndex\tName\n3\n"};
  EXPECT_TRUE(D2TableMgr::LoadTable(&res, 2, 3).empty());
  EXPECT_TRUE(log.contains("这是一个空行,表:item , 行:3"));
}

}  // namespace
}  // namespace curio
