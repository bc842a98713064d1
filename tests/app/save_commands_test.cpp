// curio --export and --import: a played game goes through a code file into another data dir
// whole; a damaged file is refused and changes nothing.
#include "app/save_commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_app.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/save_code.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "game/data/save_backups.h"
#include "tests/common/process_reset.h"

using namespace curio;
namespace fs = std::filesystem;

namespace {

// Every key of a data dir's store as text.
std::map<std::string, std::string> Saved(const fs::path& dir) {
  std::map<std::string, std::string> out;
  auto store = engine::SqlitePrefsStore::open(dir / "prefs.db");
  if (!store) return out;
  store->for_each([&](std::string_view key, const engine::PrefsValue&) {
    out[std::string(key)] = *store->get_text(key);
  });
  return out;
}

class SaveCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("curio-save-commands-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  Options For(const fs::path& dir) {
    Options o;
    o.headless = true;
    o.data_dir = dir.string();
    return o;
  }
  fs::path root_;
};

}  // namespace

TEST_F(SaveCommands, APlayedGameGoesWholeThroughAnExportAndAnImport) {
  // Play the first search as the scenario does.
  Options play = For(root_ / "a");
  play.seed = 1;
  play.seed_given = true;
  play.content_dir = CURIO_SOURCE_DIR "/content";
  play.script = CURIO_SOURCE_DIR "/tests/app/scenarios/first_search.qa";
  engine::Time::reset();
  engine::Input::reset();
  ASSERT_EQ(RunHeadless(play), 0);
  curio::testing::ResetProcessForTests();
  engine::UtcClock::use_system();
  const auto played = Saved(root_ / "a");
  ASSERT_GT(played.size(), 20u);
  ASSERT_NE(played.at("Gold"), "500");

  Options out = For(root_ / "a");
  out.export_file = (root_ / "save.txt").string();
  ASSERT_EQ(RunExport(out), 0);
  Options in = For(root_ / "b");
  in.import_file = out.export_file;
  ASSERT_EQ(RunImport(in), 0);
  EXPECT_EQ(Saved(root_ / "b"), played);

  // One character changed: refused, and the imported game stays as it is.
  std::ifstream file(out.export_file, std::ios::binary);
  std::string code{std::istreambuf_iterator<char>(file), {}};
  code[code.size() / 2] = code[code.size() / 2] == 'Q' ? 'R' : 'Q';
  std::ofstream(root_ / "damaged.txt", std::ios::binary) << code;
  in.import_file = (root_ / "damaged.txt").string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunImport(in), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
  EXPECT_EQ(Saved(root_ / "b"), played);
  SaveBackups::ClearForTests();
}

TEST_F(SaveCommands, AnImportInARunningGameIsNotOverwrittenByItsQuitAndEndsTheRun) {
  // The settings window imports while the game runs: the managers' old state, written on change
  // and on quit, must not reach the store again.
  Options o = For(root_ / "c");
  o.content_dir = CURIO_SOURCE_DIR "/content";
  o.ads = "none";
  engine::UtcClock::set_fixed_ms(1'800'000'000'000);
  engine::Time::reset();
  GameApp app(o);
  app.start();
  engine::headless_frame(app, 1.f / 60.f);
  engine::PrefsStore::current().set_string("Gold", "480");
  engine::headless_frame(app, 1.f / 60.f);
  EXPECT_FALSE(app.wants_exit());
  engine::SaveEntries other;
  engine::PrefsValue gold;
  gold.kind = engine::PrefsKind::Text;
  gold.text = "9999";
  other.emplace_back("Gold", gold);
  const SaveResult r = SaveBackups::ImportCode(engine::encode_save_code(other));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(app.wants_exit());
  engine::headless_frame(app, 1.f / 60.f);
  app.quit();
  curio::testing::ResetProcessForTests();
  SaveBackups::ClearForTests();
  engine::UtcClock::use_system();
  const auto saved = Saved(root_ / "c");
  EXPECT_EQ(saved, (std::map<std::string, std::string>{{"Gold", "9999"}}));
  // The game it replaced is kept.
  bool kept = false;
  for (const auto& e : fs::directory_iterator(root_ / "c" / "backups"))
    kept = kept || e.path().filename().string().find("before-import") != std::string::npos;
  EXPECT_TRUE(kept);
}
