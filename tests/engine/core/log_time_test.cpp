/*
 * Exercises the log's captures and file output, the UTC clock and the frame time. All of these are
 * reached through static calls, so what one test changes would carry over to the next; the tests
 * therefore put stderr output, the system clock and the time state back before they end.
 */
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace engine;

TEST(Log, CapturesSeeEveryLineWithItsLevelWhileAlive) {
  Log::set_stderr(false);
  LogCapture outer;
  {
    LogCapture inner;
    Log::info("one");
    Log::warning("two");
    Log::error("three");
    EXPECT_EQ(inner.lines().size(), 3u);
    EXPECT_TRUE(inner.contains(LogLevel::Error, "three"));
    EXPECT_FALSE(inner.contains(LogLevel::Info, "three"));
  }
  Log::info("four");
  // Three lines arrived while the inner capture was also alive, and one after it ended: nested
  // captures do not take lines from each other.
  EXPECT_EQ(outer.lines().size(), 4u);
  EXPECT_EQ(outer.count(LogLevel::Warning), 1u);
  Log::set_stderr(true);
}

TEST(Log, WritesToAFileWhenAsked) {
  const std::string path = testing::TempDir() + "/curio_log_test.txt";
  // The whole file is compared below, so a leftover from an earlier run must not add to it.
  std::remove(path.c_str());
  ASSERT_TRUE(Log::set_file(path));
  Log::set_stderr(false);
  Log::error("disk line");
  Log::set_file("");
  Log::set_stderr(true);
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "[error] disk line\n");
}

TEST(UtcClock, FixedClockAdvancesOnlyWhenTold) {
  UtcClock::set_fixed_ms(1'000'000);
  EXPECT_EQ(UtcClock::now_ms(), 1'000'000);
  UtcClock::advance_ms(-500);
  EXPECT_EQ(UtcClock::now_ms(), 999'500);
  UtcClock::use_system();
  // Far above the fixed 999'500, so a clock that stayed fixed would fail here.
  EXPECT_GT(UtcClock::now_ms(), 1'600'000'000'000);
}

TEST(Time, ScaledAndUnscaledDeltaAccumulate) {
  Time::reset();
  Time::set_time_scale(0.5f);
  Time::advance(0.1f);
  Time::advance(0.1f);
  // The deltas describe the last step alone, 0.1 * 0.5 = 0.05, while the totals add up both steps:
  // 0.1 scaled and 0.2 unscaled.
  EXPECT_FLOAT_EQ(Time::delta(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaled_delta(), 0.1f);
  EXPECT_NEAR(Time::since_start(), 0.1, 1e-6);
  EXPECT_NEAR(Time::unscaled_since_start(), 0.2, 1e-6);
  EXPECT_EQ(Time::frame_count(), 2u);
  Time::reset();
}

TEST(UtcClock, ReadsDatesPastTheYear2262WithoutWrapping) {
  // 3000-01-01T00:00:00.250Z: a 64-bit count of nanoseconds wraps there to a date in 1830.
  EXPECT_EQ(UtcClock::ms_from(32'503'680'000, 250'000'000), 32'503'680'000'250);
  // Seconds times 1000 would overflow here, so the result stops at the largest value.
  EXPECT_EQ(UtcClock::ms_from(std::numeric_limits<std::int64_t>::max(), 0),
            std::numeric_limits<std::int64_t>::max());
  // Part milliseconds are dropped, not rounded: 1000 + 999, not 2000.
  EXPECT_EQ(UtcClock::ms_from(1, 999'999'999), 1'999);
}
