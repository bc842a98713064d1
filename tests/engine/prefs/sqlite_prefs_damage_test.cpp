// The SQLite store against what disks and earlier runs leave behind: a key flipped out of
// order, a table of another shape, a -wal that is a folder, a read-only folder, a read-only
// -shm. Each fixture asserts that the saved game is read and nothing is lost or changed.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePrefsStore;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs sql on a plain connection; the first column of the last row as text.
std::string sql(const fs::path& file, const std::string& text) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string out;
  auto keep = [](void* o, int, char** v, char**) {
    *static_cast<std::string*>(o) = v[0] ? v[0] : "";
    return 0;
  };
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, text.c_str(), keep, &out, &msg), SQLITE_OK)
      << (msg ? msg : "") << " in " << text;
  sqlite3_free(msg);
  sqlite3_close(db);
  return out;
}

// Databases whose names start with prefix (their -wal and -shm left out).
std::vector<fs::path> files_starting(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
      out.push_back(e.path());
  }
  return out;
}

// Root ignores file modes: under root the body runs in a child process as "nobody", which owns
// the scratch folder; otherwise it runs here.
void AsUnprivileged(const fs::path& dir, const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  for (const auto& e : fs::recursive_directory_iterator(dir)) (void)::chown(e.path().c_str(), 65534, 65534);
  (void)::chown(dir.c_str(), 65534, 65534);
  EXPECT_EXIT(
      {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(3);
        body();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

class SqlitePrefsDamage : public ::testing::Test {
 protected:
  fs::path file() const { return dir / "prefs.db"; }
  curio_test::ScratchDir dir;
};

TEST_F(SqlitePrefsDamage, AKeyOutOfOrderIsCaughtAtOpenAndEveryReadableValueRecovered) {
  // One flipped byte: LEVEL_COUNT_MantelClock becomes LEVEL_COUNT_~antelClock, out of key
  // order. The quick check passes it; lookups behind it miss rows and writes add duplicates.
  sql(file(), "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
  for (const char* key : {"Gold", "OFFSET_GOLD", "Grade", "GUIDE_INDEX", "LEVEL_COUNT_MantelClock",
                          "LEVEL_COUNT_TeaBowl", "LINE_LEVEL", "IS_UNLOCK_MantelClock"})
    sql(file(), fmt::format("INSERT INTO prefs VALUES('{}', '1/2/0/0/0')", key));
  sql(file(), "INSERT INTO prefs VALUES('OfflineDate', '1800000000')");
  std::string bytes = read_file(file());
  const auto at = bytes.find("LEVEL_COUNT_MantelClock");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 12] = '~';
  write_file(file(), bytes);
  ASSERT_EQ(sql(file(), "PRAGMA quick_check"), "ok");

  LogCapture log;
  auto store = SqlitePrefsStore::open(file());
  ASSERT_NE(store, nullptr);
  const auto kept = files_starting(dir.path(), "prefs.db.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(read_file(kept[0]) == bytes);  // kept byte for byte
  EXPECT_TRUE(log.contains(LogLevel::Error, "recovered 9 values"));
  EXPECT_EQ(store->get_string("OfflineDate"), "1800000000");
  EXPECT_EQ(store->get_string("LEVEL_COUNT_TeaBowl"), "1/2/0/0/0");
  EXPECT_EQ(store->get_string("LEVEL_COUNT_~antelClock"), "1/2/0/0/0");  // what the byte left

  // The fresh store takes writes in place: a reopen reads the new stamp, never a stale one.
  store->set_string("OfflineDate", "1800000100");
  store->commit();
  store.reset();
  EXPECT_EQ(sql(file(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(sql(file(), "SELECT count(*) FROM prefs WHERE key = 'OfflineDate'"), "1");
  EXPECT_EQ(SqlitePrefsStore::open(file())->get_string("OfflineDate"), "1800000100");
}

TEST_F(SqlitePrefsDamage, ATableOfAnotherShapeIsKeptAsideByteForByteWithItsValuesRecovered) {
  // No primary key: the loader reads it, the upsert cannot run on it. The open used to switch
  // it to WAL before refusing it, so the copy kept aside was changed.
  sql(file(), "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('Gold', '480'), ('Grade', 3)");
  const std::string bytes = read_file(file());
  LogCapture log;
  auto store = SqlitePrefsStore::open(file());
  ASSERT_NE(store, nullptr);
  const auto kept = files_starting(dir.path(), "prefs.db.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(read_file(kept[0]) == bytes);
  EXPECT_EQ(store->get_string("Gold"), "480");
  EXPECT_EQ(store->get_int("Grade", 0), 3);
  EXPECT_TRUE(log.contains(LogLevel::Error, "not a store's"));
}

TEST_F(SqlitePrefsDamage, AHeaderThatMakesWritableFilesReadOnlyIsTreatedAsDamage) {
  // Found by the store fuzzer: a write version above 2 in the header (byte 18) opens the file
  // read-only, and every later change was refused for good, the file being writable.
  { SqlitePrefsStore::open(file())->set_string("Gold", "480"); }
  std::string bytes = read_file(file());
  bytes[18] = 3;
  write_file(file(), bytes);
  LogCapture log;
  auto store = SqlitePrefsStore::open(file());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_string("Gold"), "480");
  EXPECT_EQ(files_starting(dir.path(), "prefs.db.corrupt-").size(), 1u);
  store->set_string("Gold", "470");
  store->commit();
  EXPECT_EQ(store->failing_commits(), 0);
}

TEST_F(SqlitePrefsDamage, AWalThatIsAFolderIsMovedAsideAndTheGoodSaveKept) {
  { SqlitePrefsStore::open(file())->set_string("Gold", "480"); }
  fs::create_directory(dir / "prefs.db-wal");
  LogCapture log;
  auto store = SqlitePrefsStore::open(file());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_string("Gold"), "480");
  EXPECT_TRUE(files_starting(dir.path(), "prefs.db.corrupt").empty());
  EXPECT_EQ(files_starting(dir.path(), "prefs.db-wal.blocked-").size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::Error, "prefs.db-wal was not a file"));
  store->set_string("Gold", "470");
  store->commit();
  EXPECT_EQ(store->failing_commits(), 0);
}

TEST_F(SqlitePrefsDamage, AReadOnlyFolderPlaysTheSavedGameSaysItIsNotSavedAndMovesNothing) {
  AsUnprivileged(dir.path(), [&] {
    { SqlitePrefsStore::open(file())->set_string("Gold", "480"); }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    LogCapture log;
    auto store = SqlitePrefsStore::open(file());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_string("Gold"), "480");
    EXPECT_TRUE(log.contains(LogLevel::Error, "progress will NOT be saved"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "the folder " + dir.path().string()));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);  // no attempt to move it aside
    store->set_string("Gold", "470");
    store->commit();
    EXPECT_EQ(store->get_string("Gold"), "470");  // the game plays on
    store.reset();
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(files_starting(dir.path(), "prefs.db.").empty());
  });
}

TEST_F(SqlitePrefsDamage, AReadOnlyShmLeftByAnEarlierRunIsMadeWritableAgain) {
  AsUnprivileged(dir.path(), [&] {
    { SqlitePrefsStore::open(file())->set_string("Gold", "480"); }
    // A run on a read-only database leaves its -shm read-only as well.
    ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
    { EXPECT_EQ(SqlitePrefsStore::open(file())->get_string("Gold"), "480"); }
    const fs::path shm = dir / "prefs.db-shm";
    ASSERT_TRUE(fs::exists(shm));
    ASSERT_EQ(::chmod(shm.c_str(), 0444), 0);
    // The player makes the database writable again: saving must work again.
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    LogCapture log;
    auto store = SqlitePrefsStore::open(file());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "prefs.db-shm was read-only"));
    store->set_string("Gold", "470");
    store->commit();
    EXPECT_EQ(store->failing_commits(), 0);
    store.reset();
    EXPECT_EQ(SqlitePrefsStore::open(file())->get_string("Gold"), "470");
  });
}

}  // namespace
