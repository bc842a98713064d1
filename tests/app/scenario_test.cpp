// Plays every QA script in tests/app/scenarios/ on the whole game, headless, from an empty
// store, as `curio --headless --script` would.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_app.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/frame/singleton.h"
#include "tests/common/process_reset.h"

using namespace curio;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Scripts() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(CURIO_SOURCE_DIR "/tests/app/scenarios"))
    if (e.path().extension() == ".qa") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Scenario, PlaysToTheEndWithoutAnError) {
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("curio_scenario_" + GetParam() + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  Options o;
  o.headless = true;
  o.seed = 1;
  o.seed_given = true;
  o.data_dir = dir.string();
  o.content_dir = CURIO_SOURCE_DIR "/content";
  o.script = CURIO_SOURCE_DIR "/tests/app/scenarios/" + GetParam() + ".qa";
  o.ads = "ok";
  engine::Time::reset();
  engine::Input::reset();
  engine::LogCapture logs;
  EXPECT_EQ(RunHeadless(o), 0);
  for (const auto& line : logs.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  curio::testing::ResetProcessForTests();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// Pairs of scripts in tests/app/scenarios/restart/: the second plays on the store the first
// left, in a second `curio` process, as the next start of the game would. The folder is named
// per process: runs from two checkouts at once shared one before and spoiled each other's
// stores (the second process found another run's store).
TEST(ScenarioRestart, EverySettingChangedByTapsSurvivesARestart) {
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("curio_scenario_settings_restart_" + std::to_string(::getpid()));
  const fs::path curio = fs::path(CURIO_BINARY_DIR) / "curio";
  ASSERT_TRUE(fs::exists(curio)) << curio;
  fs::remove_all(dir);
  for (const char* script : {"settings_change", "settings_check"}) {
    const std::string cmd = curio.string() + " --headless --seed 1 --ads ok --data-dir " + dir.string() +
                            " --content " CURIO_SOURCE_DIR "/content --script " CURIO_SOURCE_DIR
                            "/tests/app/scenarios/restart/" +
                            script + ".qa > " + (dir.string() + ".log") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << script << ": see " << dir.string() << ".log";
  }
  fs::remove_all(dir);
}
