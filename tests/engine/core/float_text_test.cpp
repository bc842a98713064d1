/*
 * Holds number-to-text and text-to-number conversion to fixed tables. Both writers, float_to_text
 * and its printf variant, must give identical text for the same value, and text_to_double must
 * sort its input into Ok, Format or Range.
 */
#include "engine/core/float_text.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace engine;

TEST(FloatText, WritesTheShortestTextThatReadsBackOnEveryToolchain) {
  struct Case {
    double v;
    const char* text;
  };
  // The shorter notation wins: 1e+16 beats seventeen digits, while 123456789 beats 1.23456789e+08.
  const Case cases[] = {{0.0, "0"},
                        {100.0, "100"},
                        {40.5, "40.5"},
                        {0.1, "0.1"},
                        {-3.25, "-3.25"},
                        {1e16, "1e+16"},
                        {123456789.0, "123456789"},
                        {1.5e-7, "1.5e-07"},
                        {2.0 / 3.0, "0.6666666666666666"}};
  for (const auto& c : cases) {
    EXPECT_EQ(float_to_text(c.v), c.text) << c.v;
    EXPECT_EQ(detail::float_to_text_printf(c.v), c.text) << c.v;
  }
  // Widened to double, 0.1f would print as 0.10000000149011612, so the digits have to be chosen at
  // float precision.
  EXPECT_EQ(float_to_text(0.1f), "0.1");
  EXPECT_EQ(detail::float_to_text_printf(0.1f), "0.1");
  EXPECT_EQ(detail::float_to_text_printf(3.5f), "3.5");
}

TEST(FloatText, ParsesOnlyWholeNumbersAndReportsRange) {
  struct Case {
    const char* text;
    FloatParse result;
    double v;
  };
  // "1e" and "0x10" begin with a valid number but are refused, because the whole text has to be
  // one.
  const Case cases[] = {
      {"40.5", FloatParse::Ok, 40.5}, {"-1e3", FloatParse::Ok, -1000.0}, {".5", FloatParse::Ok, 0.5},
      {"5.", FloatParse::Ok, 5.0},    {"1,5", FloatParse::Format, 0},    {" 1", FloatParse::Format, 0},
      {"inf", FloatParse::Format, 0}, {"nan", FloatParse::Format, 0},    {"1e", FloatParse::Format, 0},
      {"", FloatParse::Format, 0},    {"0x10", FloatParse::Format, 0}};
  for (const auto& c : cases) {
    // No row expects -1, so an Ok that leaves v untouched fails.
    double v = -1;
    EXPECT_EQ(text_to_double(c.text, v), c.result) << c.text;
    if (c.result == FloatParse::Ok) {
      EXPECT_EQ(v, c.v) << c.text;
    }
  }
  double v = 0;
  EXPECT_EQ(text_to_double("1e999", v), FloatParse::Range);
  EXPECT_TRUE(std::isinf(v));
}
