// Money and duration texts, colour texts and the count-up lerp.
#include "game/economy/tool_mgr.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/ref_units.h"
#include "game/data/setting_info.h"
#include "tests/common/game_state_fixture.h"

namespace curio {
namespace {

// Checks the texts built for amounts and durations, the parsing of colour texts, and the clamped
// interpolation. SetUp fills the shared RefUnits table with four suffix records, because ACNum and
// GetUnit take their suffixes from it. The amount tests then run tables of inputs against exact
// texts, and one of them also switches the notation in SettingInfo, which ACNum consults on each
// call. Lerp is static and needs no table, so it is tested without the fixture.
class ToolMgrTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    const char* parts[] = {"K", "M", "B", "T"};
    for (int i = 0; i < 4; ++i) {
      auto u = std::make_unique<RefUnits>();
      u->UnitsID = i;
      u->Part = parts[i];
      // The map takes ownership of the record. The suffix for n divisions by 1000 sits under key n
      // - 1, so "K" is at 0.
      RefUnits::cacheMap.Set(i, std::move(u));
    }
  }
  const ToolMgr& tool() { return ToolMgr::Instance(); }
};

// With enableZero false a zero reads "Free". With getFloat true a number too small for a suffix
// gets one decimal.
struct AcCase {
  double num;
  bool enableZero;
  bool getFloat;
  const char* text;
};

TEST_F(ToolMgrTest, ACNumMatchesEveryWorkedExample) {
  const AcCase cases[] = {
      {0, false, false, "Free"},     {0, true, false, "0"},           {999, true, false, "999"},
      {12.34, true, true, "12.3"},   {1234, true, false, "1.23K"},    {1500, true, false, "1.5K"},
      {2000, true, false, "2K"},     {123456, true, false, "123.5K"}, {150000, true, false, "150K"},
      {120960, true, false, "121K"}, {999999, true, false, "1000K"},  {2500000, true, false, "2.5M"},
      {1000, true, false, "1K"},     {100040, true, false, "100K"},   {1234567, true, false, "1.23M"},
  };
  for (const auto& c : cases) EXPECT_EQ(tool().ACNum(c.num, c.enableZero, c.getFloat, 3), c.text) << c.num;
}

// Negative numbers are never shortened, so -5000 keeps its digits. -0.4 rounds to "0" without a
// minus sign, and 999.96 rounds up to "1000.0" without moving on to "K".
TEST_F(ToolMgrTest, ACNumPrintsSmallAndNegativeNumbersInFullRoundingTiesAwayFromZero) {
  const AcCase cases[] = {
      {-5000, true, false, "-5000"}, {-12.5, true, false, "-13"}, {2.5, true, false, "3"},
      {0.5, true, false, "1"},       {-0.4, true, false, "0"},    {7, false, true, "7.0"},
      {0.25, true, true, "0.3"},     {12.35, true, true, "12.4"}, {999.96, true, true, "1000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(tool().ACNum(c.num, c.enableZero, c.getFloat, 3), c.text) << c.num;
}

TEST_F(ToolMgrTest, ACNumBeyondTheUnitsTableSwitchesToScientific) {
  // Four unit records: suffixes for 1 to 3 divisions; four divisions need a fifth record.
  // "2.5" alone would read as two and a half gold.
  EXPECT_EQ(tool().ACNum(2.5e9, true, false, 3), "2.5B");
  EXPECT_EQ(tool().ACNum(2.5e12, true, false, 3), "2.5e12");
  EXPECT_EQ(tool().GetUnit(0), "");
  EXPECT_EQ(tool().GetUnit(1), "K");
  EXPECT_EQ(tool().GetUnit(3), "B");
  EXPECT_EQ(tool().GetUnit(4), "");
  EXPECT_EQ(tool().GetUnit(-1), "");
}

TEST_F(ToolMgrTest, ACNumWritesEachNotation) {
  struct Row {
    double num;
    const char* suffix;
    const char* scientific;
    const char* engineering;
  };
  // Engineering keeps the exponent a multiple of three: 123456 is "123.5e3" there and "1.23e5" in
  // scientific. For 9.996e20 the scientific mantissa rounds to 10.00 and carries into "1e21",
  // while engineering still fits as "999.6e18". Numbers below 1000 and negative ones read the same
  // in all three.
  const Row rows[] = {
      {0, "0", "0", "0"},
      {999, "999", "999", "999"},
      {1e3, "1K", "1e3", "1e3"},
      {1234, "1.23K", "1.23e3", "1.23e3"},
      {123456, "123.5K", "1.23e5", "123.5e3"},
      {2.5e6, "2.5M", "2.5e6", "2.5e6"},
      {1e15, "1e15", "1e15", "1e15"},  // this table stops at B
      {9.996e20, "1e21", "1e21", "999.6e18"},
      {1e300, "1e300", "1e300", "1e300"},
      {-5000, "-5000", "-5000", "-5000"},
  };
  for (const Row& r : rows) {
    // The notation is a shared setting, and the previous row left it on Engineering.
    SettingInfo::Instance().SetNotation(NumberNotation::Suffix);
    EXPECT_EQ(tool().ACNum(r.num, true, false, 3), r.suffix) << r.num;
    SettingInfo::Instance().SetNotation(NumberNotation::Scientific);
    EXPECT_EQ(tool().ACNum(r.num, true, false, 3), r.scientific) << r.num;
    SettingInfo::Instance().SetNotation(NumberNotation::Engineering);
    EXPECT_EQ(tool().ACNum(r.num, true, false, 3), r.engineering) << r.num;
  }
  // Engineering is still set here, so "Free" does not depend on the notation.
  EXPECT_EQ(tool().ACNum(0, false, false, 3), "Free");
  // With the shipped units table 1e15 has its suffix.
  for (int i = 4; i < 12; ++i) {
    auto u = std::make_unique<RefUnits>();
    u->UnitsID = i;
    // Only the record for five divisions is "aa"; the rest are "zz", so a lookup that is off by
    // one would show.
    u->Part = i == 4 ? "aa" : "zz";
    RefUnits::cacheMap.Set(i, std::move(u));
  }
  SettingInfo::Instance().SetNotation(NumberNotation::Suffix);
  // 1e15 is 1000 to the fifth power, which uses record 4. 1e300 would need a hundred divisions,
  // far past the twelve records, so it stays scientific.
  EXPECT_EQ(tool().ACNum(1e15, true, false, 3), "1aa");
  EXPECT_EQ(tool().ACNum(1e300, true, false, 3), "1e300");
}

TEST_F(ToolMgrTest, ACNumIntoABufferGivesTheSameText) {
  // Filled beforehand to prove that the text is replaced and not appended to.
  std::string out = "stale";
  tool().ACNum(out, 123456, true, false, 3);
  EXPECT_EQ(out, "123.5K");
  tool().ACNum(out, 0, false, false, 3);
  EXPECT_EQ(out, "Free");
}

// Zero parts at the end are dropped (3600 is "1h"), but a zero between two shown parts stays: 3605
// is "1h0m5s". 7325 splits into 2 * 3600 + 2 * 60 + 5. A negative count stays in plain seconds.
TEST_F(ToolMgrTest, TimeToStringMatchesTheWorkedExamples) {
  const std::pair<int, const char*> cases[] = {
      {45, "45s"},      {60, "1m"},       {125, "2m5s"}, {3600, "1h"},  {3660, "1h1m"},
      {3605, "1h0m5s"}, {7325, "2h2m5s"}, {0, "0s"},     {-30, "-30s"}, {86399, "23h59m59s"},
  };
  for (const auto& [s, text] : cases) EXPECT_EQ(tool().TimeToString(s), text) << s;
}

// Six digits leave alpha at 1, and eight digits supply it: hex 80 is 128, hence 128/255. In the
// short form each digit is doubled, so "#0f0" equals "#00ff00".
TEST_F(ToolMgrTest, HexToColorParsesHtmlColourTexts) {
  EXPECT_EQ(tool().HexToColor("#00000000"), engine::Vec4(0, 0, 0, 0));
  EXPECT_EQ(tool().HexToColor("#FF0000"), engine::Vec4(1, 0, 0, 1));
  EXPECT_EQ(tool().HexToColor("#ff000080"), engine::Vec4(1, 0, 0, 128.f / 255.f));
  EXPECT_EQ(tool().HexToColor("#0f0"), engine::Vec4(0, 1, 0, 1));
  EXPECT_EQ(tool().HexToColor("white"), engine::Vec4(1, 1, 1, 1));
}

// The answer for a bad text equals that for a valid "#00000000", so only the log line tells the
// two apart.
TEST_F(ToolMgrTest, HexToColorLogsABadTextAndAnswersTransparentBlack) {
  for (const char* bad : {"#12345", "#GG0000", "", "nocolour"}) {
    // A new capture for each text, so an error from an earlier round cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_EQ(tool().HexToColor(bad), engine::Vec4(0, 0, 0, 0)) << bad;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!"));
  }
}

// A quarter of the way from 100 to 200 is 125. Without the clamp, -0.5 would give 50 and 3 would
// give 400.
TEST(ToolMgrLerp, ClampsOutsideZeroToOne) {
  EXPECT_EQ(ToolMgr::Lerp(100, 200, -0.5f), 100);
  EXPECT_EQ(ToolMgr::Lerp(100, 200, 0.f), 100);
  EXPECT_EQ(ToolMgr::Lerp(100, 200, 0.25f), 125);
  EXPECT_EQ(ToolMgr::Lerp(100, 200, 1.f), 200);
  EXPECT_EQ(ToolMgr::Lerp(100, 200, 3.f), 200);
}

}  // namespace
}  // namespace curio
