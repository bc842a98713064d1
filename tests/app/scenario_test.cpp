// Plays every QA script in tests/app/scenarios/ on the whole game, headless, from an empty
// store, as `curio --headless --script` would, at every screen shape a player holds: a
// portrait phone (450 x 800 and 390 x 844), a landscape phone (844 x 390) and a desktop
// window (1280 x 720). Their expect-tappable lines check each tutorial target at each shape.
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include <fmt/format.h>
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

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{450, 800}, {390, 844}, {844, 390}, {1280, 720}};

class Scenario : public ::testing::TestWithParam<std::tuple<std::string, Shape>> {};

}  // namespace

TEST_P(Scenario, PlaysToTheEndWithoutAnError) {
  const auto& [name, shape] = GetParam();
  const fs::path dir = fs::path(::testing::TempDir()) /
                       fmt::format("curio_scenario_{}_{}x{}_{}", name, shape.width, shape.height, ::getpid());
  fs::remove_all(dir);
  Options o;
  o.headless = true;
  o.seed = 1;
  o.seed_given = true;
  o.data_dir = dir.string();
  o.content_dir = CURIO_SOURCE_DIR "/content";
  o.width = shape.width;
  o.height = shape.height;
  o.script = CURIO_SOURCE_DIR "/tests/app/scenarios/" + name + ".qa";
  o.ads = "ok";
  engine::Time::reset();
  engine::Input::reset();
  engine::LogCapture logs;
  EXPECT_EQ(RunHeadless(o), 0);
  for (const auto& line : logs.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  curio::testing::ResetProcessForTests();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario,
                         ::testing::Combine(::testing::ValuesIn(Scripts()), ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<Scenario::ParamType>& p) {
                           const Shape& s = std::get<1>(p.param);
                           return fmt::format("{}_{}x{}", std::get<0>(p.param), s.width, s.height);
                         });

// Pairs of scripts in tests/app/scenarios/restart/: the second plays on the store the first
// left, in a second `curio` process, as the next start of the game would. The folder is named
// per process: runs from two checkouts at once shared one before and spoiled each other's
// stores (the second process found another run's store).
namespace {

// Plays SCRIPTS of tests/app/scenarios/restart/ in turn, each in its own `curio` process on the
// store the one before left in the folder named NAME.
void PlayInTurn(const std::string& name, std::initializer_list<const char*> scripts) {
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("curio_scenario_" + name + "_" + std::to_string(::getpid()));
  const fs::path curio = fs::path(CURIO_BINARY_DIR) / "curio";
  ASSERT_TRUE(fs::exists(curio)) << curio;
  fs::remove_all(dir);
  for (const char* script : scripts) {
    const std::string cmd = curio.string() + " --headless --seed 1 --ads ok --data-dir " + dir.string() +
                            " --content " CURIO_SOURCE_DIR "/content --script " CURIO_SOURCE_DIR
                            "/tests/app/scenarios/restart/" +
                            script + ".qa > " + (dir.string() + ".log") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << script << ": see " << dir.string() << ".log";
  }
  fs::remove_all(dir);
}

}  // namespace

TEST(ScenarioRestart, EverySettingChangedByTapsSurvivesARestart) {
  PlayInTurn("settings_restart", {"settings_change", "settings_check"});
}

// Export, import and restore in the settings, each import or restore followed by the next start.
TEST(ScenarioRestart, ASaveCodeMovesBetweenGamesAndABackupUndoesTheImport) {
  PlayInTurn("saves_restart", {"saves_export", "saves_import", "saves_restore", "saves_check"});
}

// A run that ends before the script does (here --frames; in play, a restart after an import)
// must not pass the lines it never ran.
TEST(ScenarioCutShort, FailsNamingTheFirstLineThatNeverRan) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("curio_scenario_cut_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "cut.qa";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("wait 0.1\nwait 100\nexpect gold == 1\n", f);
    std::fclose(f);
  }
  Options o;
  o.headless = true;
  o.seed = 1;
  o.seed_given = true;
  o.data_dir = (dir / "data").string();
  o.content_dir = CURIO_SOURCE_DIR "/content";
  o.script = script.string();
  o.frames = 120;
  engine::Time::reset();
  engine::Input::reset();
  ::testing::internal::CaptureStderr();
  const int rc = RunHeadless(o);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("line 2: the game stopped before this line ran: wait 100"), std::string::npos) << err;
  curio::testing::ResetProcessForTests();
  fs::remove_all(dir);
}
