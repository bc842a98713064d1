// Design events: one JSON line each in the analytics file, a log line, and a failing file
// never stopping the game.
#include "engine/ads/analytics.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// Runs engine::Analytics against real files and checks the lines written, the log and the list of
// recent events. The fixture gives each test its own temporary folder and a fixed UTC clock, so
// whole lines can be compared, time stamp included; its destructor restores the system clock and
// deletes the folder. The last test needs no file and looks only at the limit on recent events.
class AnalyticsFile : public ::testing::Test {
 protected:
  AnalyticsFile() {
    dir_ = fs::temp_directory_path() /
           ("curio-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same seed and test name lead to the same path again, so leftovers of an earlier run go
    // first; old lines would upset the exact comparison.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::UtcClock::set_fixed_ms(1766473200123);
  }
  ~AnalyticsFile() override {
    engine::UtcClock::use_system();
    fs::remove_all(dir_);
  }
  fs::path file() const { return dir_ / engine::Analytics::kFileName; }
  std::string contents() const {
    std::ifstream in(file());
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

TEST_F(AnalyticsFile, AppendsOneJsonLinePerEventAndLogsIt) {
  // A line already in the file shows that opening appends. The temporary stream closes at the end
  // of this statement, so the text is written before Analytics opens the file.
  std::ofstream(file()) << "{\"t\":1,\"event\":\"earlier run\"}\n";
  engine::LogCapture log;
  {
    engine::Analytics analytics(file());
    analytics.design_event("ShowItem:101:2");
    engine::UtcClock::advance_ms(5);
    // Quote, newline and backslash all need escaping in JSON; a raw newline would also split the
    // event over two lines. The clock moved 5 ms, so the stamp goes from ...123 to ...128.
    analytics.design_event("odd \"name\"\n\\");
    // Flushed per event: readable while the game runs.
    EXPECT_EQ(contents(),
              "{\"t\":1,\"event\":\"earlier run\"}\n"
              "{\"t\":1766473200123,\"event\":\"ShowItem:101:2\"}\n"
              "{\"t\":1766473200128,\"event\":\"odd \\\"name\\\"\\n\\\\\"}\n");
    EXPECT_EQ(analytics.recent().back(), "odd \"name\"\n\\");
  }
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "ShowItem:101:2"));
  std::ifstream in(file());
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    // With exceptions off, a malformed line comes back as a discarded value, and the check below
    // can print it.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    EXPECT_TRUE(j["t"].is_number_integer() && j["event"].is_string()) << line;
  }
  EXPECT_EQ(lines, 3);
}

TEST_F(AnalyticsFile, AFileThatCannotBeWrittenIsReportedOnceAndEventsGoOn) {
  // Two different failures: the first path has no parent folder, so it cannot be opened, while
  // /dev/full opens on Linux but refuses the data for lack of space.
  for (const fs::path& target : {dir_ / "missing-dir" / "analytics.jsonl", fs::path("/dev/full")}) {
    SCOPED_TRACE(target.string());
    engine::LogCapture log;
    engine::Analytics analytics(target);
    analytics.design_event("Search:0");
    analytics.design_event("CollectMoney");
    EXPECT_FALSE(analytics.file_ok());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "CollectMoney"));
    EXPECT_EQ(analytics.recent().size(), 2u);
  }
}

TEST(Analytics, KeepsOnlyTheMostRecentEvents) {
  engine::Analytics analytics;
  engine::Log::set_stderr(false);
  for (std::size_t i = 0; i < engine::Analytics::kRecent + 10; ++i)
    analytics.design_event("e" + std::to_string(i));
  engine::Log::set_stderr(true);
  ASSERT_EQ(analytics.recent().size(), engine::Analytics::kRecent);
  // Of the kRecent + 10 events, the ten oldest, e0 to e9, have been pushed out.
  EXPECT_EQ(analytics.recent().front(), "e10");
}

}  // namespace
