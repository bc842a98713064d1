// Backups and import of the whole saved state on a real store: a bad import is undone by
// restoring the backup taken before it; a refused code changes nothing; backups roll.
#include "game/data/save_backups.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/backup_shelf.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/save_code.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace curio {
namespace {

namespace fs = std::filesystem;

class SaveBackupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("curio-backups-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::UtcClock::set_fixed_ms(1'800'000'000'000);
    Open();
    SaveBackups::SetShelf(std::make_unique<engine::FileBackupShelf>(dir_ / "backups"));
  }
  void TearDown() override {
    SaveBackups::ClearForTests();
    engine::PrefsStore::set_current(nullptr);
    engine::UtcClock::use_system();
    fs::remove_all(dir_);
  }
  // The game starting again on the data dir.
  void Open() { engine::PrefsStore::set_current(engine::SqlitePrefsStore::open(dir_ / "prefs.db")); }
  engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  void Play() {
    Store().set_string("Gold", "12480");
    Store().set_int("GUIDE_INDEX", 16);
    Store().set_float("INCOME_TIME", 12.5f);
    Store().set_string("LEVEL_COUNT_TeaBowl", "1/0/2/0/0");
    Store().commit();
  }
  fs::path dir_;
};

TEST_F(SaveBackupsTest, ABadImportIsUndoneByRestoringTheBackupTakenBeforeIt) {
  Play();
  // The code of a brand-new game (an empty store), imported by mistake over the played one.
  const std::string fresh_code = engine::encode_save_code({});
  const SaveResult imported = SaveBackups::ImportCode(fresh_code);
  ASSERT_TRUE(imported.ok) << imported.message;
  EXPECT_TRUE(SaveBackups::RestartPending());
  Open();
  EXPECT_FALSE(Store().has("Gold"));

  const auto list = SaveBackups::List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].kind, "before-import");
  EXPECT_EQ(list[0].id, "20270115T080000Z-before-import");
  EXPECT_EQ(list[0].label, "15 Jan 2027 08:00 - before-import");
  const SaveResult restored = SaveBackups::Restore(list[0].id);
  ASSERT_TRUE(restored.ok) << restored.message;
  Open();
  EXPECT_EQ(Store().get_string("Gold"), "12480");
  EXPECT_EQ(Store().get_int("GUIDE_INDEX", 0), 16);
  EXPECT_EQ(Store().get_float("INCOME_TIME", 0.f), 12.5f);
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_TeaBowl"), "1/0/2/0/0");
  // The state it replaced was an empty game: nothing to keep.
  EXPECT_EQ(SaveBackups::List().size(), 1u);
}

TEST_F(SaveBackupsTest, ARefusedCodeChangesNothingAndSaysWhy) {
  Play();
  std::string code = SaveBackups::ExportCode();
  code[30] = code[30] == 'x' ? 'y' : 'x';
  engine::LogCapture log;
  const SaveResult r = SaveBackups::ImportCode(code);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "This save code is damaged or incomplete. Nothing was changed.");
  EXPECT_FALSE(SaveBackups::RestartPending());
  EXPECT_TRUE(SaveBackups::List().empty());  // not even a backup
  EXPECT_EQ(Store().get_string("Gold"), "12480");
  EXPECT_EQ(SaveBackups::ImportCode("my save").message,
            "This is not a Curio save code. Nothing was changed.");
}

TEST_F(SaveBackupsTest, OneDailyBackupADayTheLastFiveDaysKept) {
  Play();
  for (int day = 0; day < 8; ++day) {
    SaveBackups::TakeDailyBackup();
    SaveBackups::TakeDailyBackup();  // a second start the same day takes none
    engine::UtcClock::advance_ms(86'400'000);
  }
  const auto list = SaveBackups::List();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.front().id, "20270122T080000Z-daily");
  EXPECT_EQ(list.back().id, "20270118T080000Z-daily");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SaveBackups::TakeBackup("before-reset").ok);
  EXPECT_EQ(SaveBackups::List().size(), 5u + SaveBackups::kOtherKept);
  // An empty game is not kept: it would push a real backup out.
  Store().delete_all();
  EXPECT_TRUE(SaveBackups::TakeBackup("before-reset").ok);
  EXPECT_EQ(SaveBackups::List().size(), 5u + SaveBackups::kOtherKept);
}

}  // namespace
}  // namespace curio
