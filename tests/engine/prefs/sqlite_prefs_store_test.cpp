// The SQLite store: what a frame's commit writes, how the database on disk is kept safe, and
// how failures are survived.
#include "engine/prefs/sqlite_prefs_store.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePrefsOptions;
using engine::SqlitePrefsStore;

// A second, plain connection: sees only what was committed.
class RawDb {
 public:
  // Without the CREATE flag a missing file fails the open instead of turning into a new, empty
  // database that would hide the store's absence.
  explicit RawDb(const fs::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  ~RawDb() { sqlite3_close(db_); }
  // Uses plain sqlite3_open, which creates the file when it is missing. Being void, the function
  // may use ASSERT.
  static void create_with(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  void exec(const std::string& sql) {
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK)
        << (msg ? msg : "") << " in " << sql;
    // SQLite allocates the message only on an error; freeing null does nothing.
    sqlite3_free(msg);
  }
  // The first column of the first row as text ("" when there is none).
  std::string text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
    std::string out;
    // A SQL NULL has no text and also gives "". The text belongs to the statement, so it is copied
    // before the finalize below ends its life.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Side files such as a -wal share the prefix and are counted too, so an expected size of 1 also
// says that nothing was kept beside the one file.
std::vector<fs::path> files_starting(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SqlitePrefs : public ::testing::Test {
 protected:
  fs::path file() const { return dir / "prefs.db"; }
  // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded here
  // and the caller still receives null.
  std::unique_ptr<SqlitePrefsStore> open(SqlitePrefsOptions options = {}) {
    auto s = SqlitePrefsStore::open(file(), options);
    EXPECT_NE(s, nullptr);
    return s;
  }
  curio_test::ScratchDir dir;
};

TEST_F(SqlitePrefs, AFrameReachesTheDatabaseOnlyAtItsCommitAndAsOneTransaction) {
  auto store = open();
  store->set_int("GUIDE_INDEX", 3);
  store->set_string("Gold", "1250");
  RawDb raw(file());
  // A count of 0, not an error, shows that open already made the table while both sets are still
  // waiting for the commit.
  EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), "0");
  store->commit();
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'GUIDE_INDEX'"), "3");
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'Gold'"), "1250");
}

TEST_F(SqlitePrefs, ValuesSurviveReopeningWithTheirKinds) {
  {
    auto store = open();
    store->set_int("LINE_LEVEL", 4);
    store->set_float("INCOME_TIME", 3.f);  // integral float: must stay a float
    store->set_float("third", 1.f / 3.f);
    store->set_string("OfflineDate", "1766473200");  // digits: must stay text
    store->set_int("gone", 1);
    store->commit();
    // The row was committed above, so this delete has to remove it from the database and not
    // merely cancel a pending set.
    store->delete_key("gone");
    store->commit();
  }
  auto store = open();
  EXPECT_EQ(store->get_int("LINE_LEVEL", 0), 4);
  EXPECT_EQ(store->get_float("INCOME_TIME", 0.f), 3.f);
  EXPECT_EQ(store->get_float("third", 0.f), 1.f / 3.f);
  EXPECT_EQ(store->get_string("OfflineDate", ""), "1766473200");
  EXPECT_FALSE(store->has("gone"));
  RawDb raw(file());
  // Column types carry the kind across a reopen: 3.0 stored as an integer would come back as an
  // int, and get_float would then give its default.
  EXPECT_EQ(raw.text("SELECT typeof(value) FROM prefs WHERE key = 'INCOME_TIME'"), "real");
  EXPECT_EQ(raw.text("SELECT typeof(value) FROM prefs WHERE key = 'OfflineDate'"), "text");
}

TEST_F(SqlitePrefs, DeleteAllIsCommittedWithTheValuesSetAfterIt) {
  {
    auto store = open();
    store->set_int("a", 1);
    store->commit();
    store->set_int("b", 2);
    // At this point a is committed and b is still pending; both must go, while c, set afterwards,
    // must outlive the wipe in the same commit.
    store->delete_all();
    store->set_int("c", 3);
    store->commit();
  }
  auto store = open();
  EXPECT_FALSE(store->has("a"));
  EXPECT_FALSE(store->has("b"));
  EXPECT_EQ(store->get_int("c", 0), 3);
}

TEST_F(SqlitePrefs, StoredValuesOfNoKnownKindAreLoggedAndSkipped) {
  {
    auto store = open();
    // No commit here: closing the store at the end of the block writes the value.
    store->set_int("good", 5);
  }
  {
    // The block closes this connection before the store opens. 9000000000 is an integer to SQLite
    // but lies above 2147483647, so it cannot be read as an int.
    RawDb raw(file());
    raw.exec(
        "INSERT INTO prefs VALUES('blob', x'00ff'), ('null', NULL), "
        "('huge', 9000000000)");
  }
  LogCapture log;
  auto store = open();
  EXPECT_EQ(store->get_int("good", 0), 5);
  EXPECT_EQ(store->get_int("huge", -1), -1);
  EXPECT_FALSE(store->has("blob"));
  EXPECT_FALSE(store->has("null"));
  // One error for each of the three bad rows; the sound row beside them still loads.
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
}

// name becomes the test's suffix; apply harms the closed database at the given path.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

// SqlitePrefs is a plain fixture, so the parameter interface is mixed in to add GetParam beside
// its file() and open().
class DamagedDatabase : public SqlitePrefs, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, IsKeptAsideWithItsTimeStampAndAFreshStoreStarts) {
  {
    auto store = open();
    // 200 values of 300 bytes make 60000 bytes, more than 14 pages of 4096, so the page damage
    // further down hits pages that are in use.
    for (int i = 0; i < 200; ++i) store->set_string("key" + std::to_string(i), std::string(300, 'x'));
  }  // closed with a flush: everything is in the main file
  GetParam().apply(file());
  // Read after the damage is done, as the copy kept aside must match the harmed bytes and not the
  // sound ones.
  const std::string damaged = read_file(file());

  engine::UtcClock::set_fixed_ms(1766473200000);  // 2025-12-23 07:00:00 UTC
  LogCapture log;
  auto store = open();
  // Put back before the ASSERT below, which leaves the test on failure and would otherwise keep
  // the clock fixed for the tests that follow.
  engine::UtcClock::use_system();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->has("key1"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "prefs.db.corrupt-20251223T070000Z"));

  const fs::path aside = dir / "prefs.db.corrupt-20251223T070000Z";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_TRUE(read_file(aside) == damaged);  // unchanged (no binary dump on failure)

  store->set_int("Grade", 2);
  store->commit();
  // Closes the store first, so the value read next comes from the file and not from this object's
  // memory.
  store.reset();
  EXPECT_EQ(open()->get_int("Grade", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedDatabase,
    ::testing::Values(Damage{"NotADatabase",
                             [](const fs::path& f) {
                               // Truncation leaves 14 bytes, too few for even the 100-byte SQLite
                               // header.
                               std::ofstream(f, std::ios::trunc) << "not a database";
                             }},
                      Damage{"OverwrittenPages",
                             [](const fs::path& f) {
                               // Keep the 100-byte header, scribble over the pages
                               // behind it.
                               std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                               // With 4096-byte pages this starts 8 bytes into page 2. The junk is
                               // 12288 bytes long and ends at 16392, 8 bytes into page 5, so page
                               // 1 with the header and the schema stays whole.
                               io.seekp(4096 + 8);
                               const std::string junk(std::size_t{3} * 4096, '\x5a');
                               io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                             }},
                      Damage{"UnsupportedSchemaFormat",
                             [](const fs::path& f) {
                               // The header's schema format number (bytes 44-47,
                               // 1 to 4 in a sound file) reads "unsupported file
                               // format", an error that names no damage.
                               std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                               // The number is stored big-endian, so byte 47 is its lowest: 9
                               // there puts the field above the highest valid value, 4.
                               io.seekp(47);
                               io.put('\x09');
                             }},
                      Damage{"ForeignTable",
                             [](const fs::path& f) {
                               // Removed first so that the CREATE runs on a new database. The
                               // result is a sound SQLite file whose table has the wrong columns.
                               fs::remove(f);
                               RawDb::create_with(f, "CREATE TABLE prefs(a, b, c)");
                             }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqlitePrefs, TwoDamagedOpensInOneSecondKeepBothCopies) {
  engine::UtcClock::set_fixed_ms(1766473200000);
  for (int i = 0; i < 2; ++i) {
    // Overwrites the fresh database left by the previous round. The store returned by open() is
    // dropped at once, so the file is closed again before the next write. Both rounds share one
    // fixed time and so one stamp, which the -2 suffix tells apart.
    std::ofstream(file(), std::ios::trunc) << "junk " << i;
    open();
  }
  engine::UtcClock::use_system();
  EXPECT_EQ(read_file(dir / "prefs.db.corrupt-20251223T070000Z"), "junk 0");
  EXPECT_EQ(read_file(dir / "prefs.db.corrupt-20251223T070000Z-2"), "junk 1");
}

TEST_F(SqlitePrefs, ALogWithoutItsDatabaseIsKeptAsideRatherThanOverwritten) {
  {
    SqlitePrefsOptions manual;
    // Without automatic checkpoints the committed Grade stays in the -wal, which makes the copied
    // log worth keeping.
    manual.checkpoint = SqlitePrefsOptions::Checkpoint::Manual;
    auto store = open(manual);
    store->set_int("Grade", 7);
    store->commit();
    // As if killed while moving the database aside: copy the live log next to no database.
    fs::copy_file(dir / "prefs.db-wal", dir / "saved-wal");
  }
  fs::remove(file());
  fs::rename(dir / "saved-wal", dir / "prefs.db-wal");
  const std::string orphan = read_file(dir / "prefs.db-wal");
  LogCapture log;
  auto store = open();
  // Grade was 7 in the stray log; the new database must not take it over.
  EXPECT_FALSE(store->has("Grade"));
  const auto kept = files_starting(dir.path(), "prefs.db.orphan-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(read_file(kept[0]) == orphan);
  // Keeping a stray log aside is not reported as an error.
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
  RawDb raw(file());
  EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
}

TEST_F(SqlitePrefs, ResetKeepsTheOldDatabaseAsideAndStartsEmpty) {
  {
    auto store = open();
    store->set_int("Grade", 9);
  }
  SqlitePrefsOptions options;
  options.reset = true;
  auto store = open(options);
  EXPECT_FALSE(store->has("Grade"));
  const auto kept = files_starting(dir.path(), "prefs.db.reset-");
  ASSERT_EQ(kept.size(), 1u);
  // The file kept aside is still a complete database, so the store can open it under its new name.
  auto old = SqlitePrefsStore::open(kept[0]);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->get_int("Grade", 0), 9);
}

TEST_F(SqlitePrefs, AFailedCommitIsLoggedOnceKeptAndRetriedUntilItSucceeds) {
  auto store = open();
  store->set_int("Grade", 1);
  store->commit();

  LogCapture log;
  {
    RawDb other(file());
    other.exec("BEGIN IMMEDIATE");  // holds the write lock: every commit meets "locked"
    store->set_int("Grade", 2);
    store->set_string("Gold", "900");
    // Each of the five failed commits raises failing_commits, but only the first is logged, so a
    // long outage does not flood the log at every frame.
    for (int frame = 0; frame < 5; ++frame) store->commit();
    EXPECT_EQ(store->failing_commits(), 5);
    EXPECT_TRUE(store->has_pending());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(store->get_int("Grade", 0), 2);  // the game keeps reading what it wrote
    store->set_int("Grade", 3);                // and keeps writing
    other.exec("ROLLBACK");
  }
  // The lock is gone, so one commit writes all that piled up: Gold from the failed frames and
  // Grade as 3, the latest value, with 2 never reaching the database.
  store->commit();
  EXPECT_EQ(store->failing_commits(), 0);
  EXPECT_FALSE(store->has_pending());
  EXPECT_TRUE(log.contains(LogLevel::Info, "saving works again"));

  RawDb raw(file());
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'Grade'"), "3");
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'Gold'"), "900");
}

TEST_F(SqlitePrefs, FlushCheckpointsAndTruncatesTheLog) {
  SqlitePrefsOptions options;
  // Keeps the log from being emptied before the flush, so the size check that follows has
  // something to see.
  options.checkpoint = SqlitePrefsOptions::Checkpoint::Manual;
  auto store = open(options);
  for (int frame = 0; frame < 20; ++frame) {
    store->set_int("frame", frame);
    store->commit();
  }
  EXPECT_GT(fs::file_size(dir / "prefs.db-wal"), 0u);
  store->flush();
  // file_size throws for a missing file, so the log must still exist, cut to nothing. The values
  // then have to come from the main file.
  EXPECT_EQ(fs::file_size(dir / "prefs.db-wal"), 0u);
  RawDb raw(file());
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'frame'"), "19");
}

TEST_F(SqlitePrefs, TheWorkerKeepsTheLogShortWhileEveryFrameWrites) {
  SqlitePrefsOptions options;
  // A low limit, so that 400 small frames are enough to set the worker going many times.
  options.checkpoint_pages = 8;
  // A catch-up holds commits until the worker is done, however slow the machine.
  options.catch_up_hold = std::chrono::hours(1);
  auto store = open(options);
  // Frames come at a steady pace; at most kBeside of them are written beside one checkpoint,
  // then they wait for the worker, so a slow worker cannot let the log run long.
  constexpr int kFrames = 400;
  constexpr int kBeside = 8;
  // Frames in a row that found the worker busy; an idle worker sets it back to 0, and the eighth
  // waits for it.
  int beside = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    store->set_int("frame", frame);
    // The length runs from 0 to 49 * 40 = 1960 characters and starts over every 50 frames, so rows
    // grow and shrink.
    store->set_string("pad", std::string(static_cast<std::size_t>(frame % 50) * 40, 'p'));
    store->commit();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (!store->worker_busy()) {
      beside = 0;
    } else if (++beside == kBeside) {
      store->wait_for_worker();
      beside = 0;
    }
  }
  store->wait_for_worker();
  // A commit held during a catch-up leaves its values pending. With the worker finished this one
  // goes through, which is why nothing may be pending afterwards.
  store->commit();
  EXPECT_FALSE(store->has_pending());
  EXPECT_GE(store->worker_checkpoints(), 4);
  EXPECT_EQ(store->failing_commits(), 0);
  // Every written commit appended at least one page: a log that never went back to its start
  // would be at least this long.
  const int written = kFrames - store->held_commits();
  // The limit is half of one 4096-byte page per written commit: with no held commits, 400 * 4096 /
  // 2 = 819200 bytes.
  EXPECT_LT(fs::file_size(dir / "prefs.db-wal"), static_cast<std::uintmax_t>(written) * 4096 / 2);
  RawDb raw(file());
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'frame'"), std::to_string(kFrames));
  EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
}

TEST_F(SqlitePrefs, ADatabaseInUseElsewhereIsNotMovedAside) {
  { open()->set_int("Grade", 1); }
  RawDb other(file());
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read; exclusive locking mode is what shuts
  // the store out entirely.
  other.exec("PRAGMA locking_mode=EXCLUSIVE");
  other.exec("BEGIN EXCLUSIVE");
  LogCapture log;
  // Calls the store directly because the fixture's open() counts null as a failure, while here
  // null is the right answer: a locked database is not a damaged one and must stay where it is.
  EXPECT_EQ(SqlitePrefsStore::open(file()), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "in use"));
  EXPECT_TRUE(files_starting(dir.path(), "prefs.db.corrupt").empty());
  other.exec("COMMIT");
}

}  // namespace
