// Saved value kinds and encodings through LocalSave on a memory store.
#include "game/data/local_save.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "game/data/boost_type.h"
#include "game/data/save_codec.h"
#include "game/data/save_key.h"
#include "game/data/util.h"

namespace curio {
namespace {

// Checks saved values from both sides: a test writes through LocalSave and reads the raw entry
// from Store(), or plants raw text there and reads it back through LocalSave. The fixture installs
// an empty memory store for each test, so no key carries over. Tests without the fixture call the
// text readers and writers or the key builders directly and need no store. Where bad input is
// tried, the log is checked with the value, since a fallback must not pass unnoticed.
class LocalSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>()); }
  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  // Captures from the fixture's construction on, so counts cover the whole test unless it clears
  // the log between cases.
  engine::LogCapture log;
};

TEST_F(LocalSaveTest, MoneyIsStoredWithoutDecimalsRoundingHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* stored;
  };
  // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3. A small negative amount must not
  // leave a minus sign: -0.4 is stored as 0. Large amounts are written out in full, without an
  // exponent.
  const Case cases[] = {{0, "0"},
                        {500, "500"},
                        {2.5, "3"},
                        {-2.5, "-3"},
                        {2.4999, "2"},
                        {3.5, "4"},
                        {-0.4, "0"},
                        {1234567.5, "1234568"},
                        {1e15, "1000000000000000"},
                        {123456789012.49, "123456789012"}};
  for (const Case& c : cases) {
    LocalSave::SetMoney("Gold", c.value);
    // No amount is ever written as a question mark, so a missing key cannot pass.
    EXPECT_EQ(Store().get_string("Gold", "?"), c.stored) << c.value;
    EXPECT_EQ(LocalSave::GetMoney("Gold", "500"), std::stod(c.stored)) << c.value;
  }
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

// Neither value has a decimal form, so each write is refused with an error and the earlier 620
// stays.
TEST_F(LocalSaveTest, AnAmountThatIsNotANumberNeverReplacesTheStoredGold) {
  LocalSave::SetMoney("Gold", 620);
  LocalSave::SetMoney("Gold", std::numeric_limits<double>::quiet_NaN());
  LocalSave::SetMoney("Gold", std::numeric_limits<double>::infinity());
  EXPECT_EQ(Store().get_string("Gold", ""), "620");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.contains("\"Gold\""));
}

TEST_F(LocalSaveTest, MoneyReadsItsDefaultTextWhenAbsentAndZeroWhenCorrupted) {
  EXPECT_EQ(LocalSave::GetMoney("Gold", "500"), 500.0);
  EXPECT_EQ(LocalSave::GetMoney("OFFSET_GOLD", "0"), 0.0);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
  Store().set_string("Gold", "12x");
  // A corrupted amount reads as 0, not as the default of 500, which is kept for an absent key.
  EXPECT_EQ(LocalSave::GetMoney("Gold", "500"), 0.0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "12x Error:"));
}

TEST(UtilTryDoubleParse, ReadsEnUsNumbersAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Commas after a digit are dropped wherever they stand, so 2,5 reads as 25, but a leading comma
  // is refused. A number too small to represent becomes 0 and is accepted, while one too large is
  // refused.
  const Case cases[] = {
      {"500", true, 500},    {"-7", true, -7},          {"+7", true, 7},     {" 2.5 ", true, 2.5},
      {"1,000", true, 1000}, {"1,234.5", true, 1234.5}, {"1e3", true, 1000}, {".5", true, 0.5},
      {"5.", true, 5},       {"1e-400", true, 0},       {"", false, 0},      {"abc", false, 0},
      {"12abc", false, 0},   {"1.2.3", false, 0},       {"2,5", true, 25},   {",5", false, 0},
      {"1e", false, 0},      {"1e999", false, 0},       {"NaN", false, 0},   {"0x10", false, 0},
      {"-", false, 0},       {"1 2", false, 0},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    // Starts at a value no case expects, so a refusal that left it untouched would fail: the
    // reader must write 0.
    double v = 99;
    EXPECT_EQ(Util::TryDoubleParse(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(log.lines().size(), 0u) << c.text;
    } else {
      ASSERT_EQ(log.count(engine::LogLevel::Error), 1u) << c.text;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(log.lines()[0].text.rfind(std::string(c.text) + " Error:", 0), 0u) << log.lines()[0].text;
    }
  }
}

TEST_F(LocalSaveTest, BoolIsTrueExactlyWhenTheStoredIntegerIsOne) {
  struct Case {
    int stored;
    bool read;
  };
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    Store().set_int("FIRST_MIX", c.stored);
    // The default passed is true, so the false results show that a stored value other than 1 does
    // not fall back to it.
    EXPECT_EQ(LocalSave::GetBool("FIRST_MIX", true), c.read) << c.stored;
  }
  EXPECT_TRUE(LocalSave::GetBool("IS_FIRST_SEARCH", true));
  EXPECT_FALSE(LocalSave::GetBool("GUIDE_SHOP", false));
  LocalSave::SetBool("GUIDE_SHOP", true);
  // The fallback of -5 is neither 0 nor 1, so it shows up if nothing was written.
  EXPECT_EQ(Store().get_int("GUIDE_SHOP", -5), 1);
  LocalSave::SetBool("GUIDE_SHOP", false);
  EXPECT_EQ(Store().get_int("GUIDE_SHOP", -5), 0);
}

TEST_F(LocalSaveTest, ReadsGiveTheDefaultAndCreateNoKey) {
  EXPECT_EQ(LocalSave::GetInt("LINE_LEVEL", 1), 1);
  EXPECT_EQ(LocalSave::GetFloat("INCOME_TIME", 0.f), 0.f);
  EXPECT_EQ(LocalSave::GetString("SELL_DATA", ""), "");
  EXPECT_EQ(LocalSave::GetInt64("OfflineDate", 0), 0);
  // The default is given as text and goes through the same list reader, so this one yields five
  // zeros.
  EXPECT_EQ(LocalSave::GetIntList("MAP_SEARCH_TIMES", "0/0/0/0/0"), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(LocalSave::GetSaleList("SELL_DATA").empty());
  // A read that stored its default would make the key exist, and a different default passed later
  // would then be ignored.
  for (const char* key : {"LINE_LEVEL", "INCOME_TIME", "SELL_DATA", "OfflineDate", "MAP_SEARCH_TIMES"})
    EXPECT_FALSE(LocalSave::HasKey(key)) << key;
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(LocalSaveTest, IntFloatAndTextRoundTripAndDeleteAllEmptiesTheStore) {
  LocalSave::SetInt("GUIDE_INDEX", 7);
  LocalSave::SetFloat("INCOME_TIME", 12.75f);
  LocalSave::SetString("SELL_DATA", "3,125/");
  EXPECT_EQ(LocalSave::GetInt("GUIDE_INDEX", 0), 7);
  EXPECT_EQ(LocalSave::GetFloat("INCOME_TIME", 0.f), 12.75f);
  EXPECT_EQ(LocalSave::GetString("SELL_DATA", ""), "3,125/");
  EXPECT_TRUE(LocalSave::HasKey("GUIDE_INDEX"));
  LocalSave::DeleteAll();
  EXPECT_FALSE(LocalSave::HasKey("GUIDE_INDEX"));
  EXPECT_EQ(LocalSave::GetInt("GUIDE_INDEX", 0), 0);
}

// The order has to match the names below: SignInDay has the value 1 and its text is at index 1.
enum class Feature { BestScore, SignInDay };
}  // namespace
// A specialisation must be declared in a namespace that encloses the template, so the unnamed
// namespace is closed before it and reopened after.
template <>
struct EnumNames<Feature> {
  static constexpr std::array<std::string_view, 2> names = {"BestScore", "SignInDay"};
};
namespace {

TEST_F(LocalSaveTest, AnEnumerationKeyIsStoredUnderItsName) {
  LocalSave::SetInt(Feature::SignInDay, 3);
  EXPECT_EQ(Store().get_int("SignInDay", 0), 3);
  EXPECT_EQ(LocalSave::GetInt(Feature::SignInDay, 0), 3);
  // The other enumerator was never written, so its default shows that the two keys are separate.
  EXPECT_EQ(LocalSave::GetInt(Feature::BestScore, 11), 11);
}

TEST_F(LocalSaveTest, TimeStampsAreDecimalTextAndCorruptOnesReadAsTheDefault) {
  LocalSave::SetInt64("OfflineDate", 1767225600);
  EXPECT_EQ(Store().get_string("OfflineDate", ""), "1767225600");
  EXPECT_EQ(LocalSave::GetInt64("OfflineDate", 0), 1767225600);
  // The lowest value is the edge case: its digits without the sign exceed the 64-bit maximum by
  // one, so a reader that negated afterwards would overflow.
  LocalSave::SetInt64("BoostTotalTime_Boost_x2", std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(LocalSave::GetInt64("BoostTotalTime_Boost_x2", 0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(log.lines().size(), 0u);

  // The long number is one past the maximum. Exponents, fractions and hexadecimal are refused, and
  // a stored empty text counts as corrupt, unlike an absent key.
  for (const char* bad : {"abc", "", "12.5", "9223372036854775808", "1e9", "0x10"}) {
    log.clear();
    Store().set_string("OfflineDate", bad);
    // Here corrupt text gives the caller's default, 42, whereas corrupt money gives 0.
    EXPECT_EQ(LocalSave::GetInt64("OfflineDate", 42), 42) << bad;
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1u) << bad;
    EXPECT_TRUE(log.contains("\"OfflineDate\"")) << bad;
    EXPECT_TRUE(log.contains(std::string("\"") + bad + "\"")) << bad;
  }
  // Blanks around the number and a minus sign are accepted.
  Store().set_string("OfflineDate", " -15 ");
  EXPECT_EQ(LocalSave::GetInt64("OfflineDate", 0), -15);
}

TEST_F(LocalSaveTest, IntListsJoinWithSlashesAndReadBack) {
  const std::vector<int> three{4, 0, 12};
  LocalSave::SetIntList("AREA_SHOW_DATA_101", three);
  EXPECT_EQ(Store().get_string("AREA_SHOW_DATA_101", ""), "4/0/12");
  EXPECT_EQ(LocalSave::GetIntList("AREA_SHOW_DATA_101", "0/0/0/0/0"), three);

  LocalSave::SetIntList("LEVEL_COUNT_TeaBowl", std::vector<int>(5, 0));
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_TeaBowl", ""), "0/0/0/0/0");
  LocalSave::SetIntList("PIECE_COUNT_DATA_TeaBowl", std::vector<int>{-3});
  EXPECT_EQ(LocalSave::GetIntList("PIECE_COUNT_DATA_TeaBowl", ""), std::vector<int>{-3});
  // An empty text is no list.
  EXPECT_TRUE(LocalSave::GetIntList("PIECE_COUNT_DATA_JadeSeal", "").empty());
  // An empty list still creates the key, with an empty text as its value.
  LocalSave::SetIntList("PIECE_COUNT_DATA_JadeSeal", std::vector<int>{});
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_JadeSeal", "?"), "");
  EXPECT_EQ(log.lines().size(), 0u);
}

// A bad entry becomes 0 in its own place, because leaving it out would shift every later entry to
// a wrong index. A slash separates entries, so a trailing one adds a last, empty entry: 4/0/12/
// reads as four numbers.
TEST(SaveCodecIntList, BadEntriesReadAsZeroKeepTheLengthAndAreLoggedWithKeyAndText) {
  struct Case {
    const char* text;
    std::vector<int> read;
    // Only zero or not matters to the checks: a text with two bad entries still logs a single
    // error.
    int bad;
  };
  const Case cases[] = {
      {"4/x/12", {4, 0, 12}, 1}, {"4//12", {4, 0, 12}, 1}, {"4/0/12/", {4, 0, 12, 0}, 1},
      {"/", {0, 0}, 2},          {"1.5/2", {0, 2}, 1},     {"99999999999/1", {0, 1}, 1},
      {" 7 /-2", {7, -2}, 0},    {"+3", {3}, 0},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(SaveCodec::ParseIntList("LEVEL_COUNT_TeaBowl", c.text), c.read) << c.text;
    if (c.bad == 0) {
      EXPECT_EQ(log.lines().size(), 0u) << c.text;
    } else {
      ASSERT_EQ(log.count(engine::LogLevel::Error), 1u) << c.text;
      EXPECT_TRUE(log.contains("\"LEVEL_COUNT_TeaBowl\"")) << c.text;
      EXPECT_TRUE(log.contains(std::string("\"") + c.text + "\"")) << c.text;
    }
  }
}

// Unlike an int list, a sale list closes each entry with a slash, the last one too, and a price
// keeps its decimals where money is rounded.
TEST_F(LocalSaveTest, SaleListEndsEveryEntryWithASlashAndReadsBack) {
  const std::vector<SaleEntry> two{{3, 125.0}, {7, 40.5}};
  LocalSave::SetSaleList("SELL_DATA", two);
  EXPECT_EQ(Store().get_string("SELL_DATA", ""), "3,125/7,40.5/");
  EXPECT_EQ(LocalSave::GetSaleList("SELL_DATA"), two);
  LocalSave::SetSaleList("SELL_DATA", std::vector<SaleEntry>{});
  EXPECT_EQ(Store().get_string("SELL_DATA", "?"), "");
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST(SaveCodecSaleList, ShortPartsAreSkippedQuietlyAndBadEntriesAreLoggedAndLeftOut) {
  struct Case {
    const char* text;
    std::vector<SaleEntry> read;
    bool logged;
  };
  // A part without a comma is skipped in silence, and a third field is ignored. A part with both
  // fields is logged and dropped if either is unreadable, which covers the empty price in 3, and a
  // price that is not finite. The entries around it are kept.
  const Case cases[] = {
      {"3,120/7,45/", {{3, 120}, {7, 45}}, false},
      {"3/7,45/", {{7, 45}}, false},
      {"3,120", {{3, 120}}, false},
      {"3,120,9/", {{3, 120}}, false},
      {"3,1e+16/", {{3, 1e16}}, false},
      {"x,120/7,45/", {{7, 45}}, true},
      {"3,abc/7,45/", {{7, 45}}, true},
      {"3,/7,45/", {{7, 45}}, true},
      {"3,nan/", {}, true},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(SaveCodec::ParseSaleList("SELL_DATA", c.text), c.read) << c.text;
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.logged ? 1u : 0u) << c.text;
    if (c.logged) {
      EXPECT_TRUE(log.contains("\"SELL_DATA\"")) << c.text;
    }
  }
}

TEST(SaveCodecSaleList, PricesKeepEveryDigitThroughTheText) {
  // Default stream precision of six digits would turn 123456789.125 into 1.23457e+08, so prices
  // need enough digits to give back the same double.
  const std::vector<SaleEntry> entries{{1, 0.1}, {2, 123456789.125}, {3, -0.0}, {4, 1e300}};
  const std::string text = SaveCodec::FormatSaleList(entries);
  EXPECT_EQ(SaveCodec::ParseSaleList("SELL_DATA", text), entries) << text;
}

// Values are found again only under exactly these texts. Boost times use the enumerator's name, so
// renaming one would lose its saved times, while the backpack key depends on the number.
TEST(SaveKey, BuildsPerRecordKeysFromConstantAndNameOrIndex) {
  EXPECT_EQ(SaveKey::ForName("IS_UNLOCK", "TeaBowl"), "IS_UNLOCK_TeaBowl");
  EXPECT_EQ(SaveKey::ForName("SUNDURIES_COUNT", "RustyKey"), "SUNDURIES_COUNT_RustyKey");
  EXPECT_EQ(SaveKey::ForIndex("AREA_UNLOCK", 101), "AREA_UNLOCK_101");
  EXPECT_EQ(SaveKey::BoostBackpack(3), "BoostBackpack_3");
  EXPECT_EQ(SaveKey::BoostTotalTime(BoostType::Boost_x2), "BoostTotalTime_Boost_x2");
  EXPECT_EQ(SaveKey::BoostLastTime(BoostType::Boost_x1000), "BoostLastTime_Boost_x1000");
}

}  // namespace
}  // namespace curio
