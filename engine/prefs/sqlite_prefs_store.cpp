// Preferences in SQLite: values load into memory at open, each frame's changes go out in one
// transaction, and checkpoints run on a worker or at flush, never inside the frame's commit.
// Desktop and headless only: the web build keeps preferences in localStorage.
#ifndef __EMSCRIPTEN__

#include "engine/prefs/sqlite_prefs_store.h"

#include <climits>
#include <ctime>
#include <optional>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_files.h"
#include "engine/prefs/wal_checkpointer.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using sqlite_files::present;
using sqlite_files::with_suffix;

bool exec(sqlite3* db, const char* sql, std::string& error, int& code) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc == SQLITE_OK) return true;
  code = rc;
  error = fmt::format("{}: {}", sql, msg ? msg : sqlite3_errstr(rc));
  sqlite3_free(msg);
  return false;
}

// Steps a prepared statement to its end and resets it.
int run(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int on_wal_commit(void* self, sqlite3*, const char*, int pages);

// What an error code says about the database: damaged, in use, or only not writable (which
// never makes a database be moved aside).
SqlitePrefsStore::Failure failure_of(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    // A header or schema that does not parse ("unsupported file format", "malformed schema"):
    // the file's own bytes are wrong, whatever the folder allows.
    case SQLITE_ERROR:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return SqlitePrefsStore::Failure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SqlitePrefsStore::Failure::Busy;
    default:
      return SqlitePrefsStore::Failure::Access;
  }
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const fs::path& file,
                                                         const SqlitePrefsOptions& options) {
  if (options.reset && (present(file) || present(with_suffix(file, "-wal")))) {
    const auto aside = sqlite_files::move_aside(file, "reset");
    if (!aside) {
      Log::error("prefs: --reset could not move the old database aside; playing without saving");
      return nullptr;
    }
    Log::info(fmt::format("prefs: starting fresh; the old database is kept as {}", aside->string()));
  }

  // A log or shared-memory file without its database (a kill while one was being moved aside)
  // would be overwritten by the new database's own log: keep it aside instead.
  if (!present(file) && (present(with_suffix(file, "-wal")) || present(with_suffix(file, "-shm")))) {
    if (const auto aside = sqlite_files::move_aside(file, "orphan"))
      Log::warning(fmt::format("prefs: {} had a log but no database; kept the log as {}-wal", file.string(),
                               aside->string()));
  }
  sqlite_files::repair_companions(file);

  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore);
  store->path_ = file;
  store->options_ = options;
  std::string error;
  Failure failure = Failure::None;
  if (store->try_open(Access::ReadWrite, error, failure)) return store;
  store->close();

  if (failure == Failure::Busy) {
    // Another process holds it: moving it aside would take it from under that process.
    Log::error(fmt::format("prefs: {} is in use ({}); this session will not be saved", file.string(), error));
    return nullptr;
  }
  if (failure == Failure::Access && present(file)) {
    // Cannot be written (a read-only folder or mount, a full disk): play what it holds.
    std::string ro_error;
    Failure ro_failure = Failure::None;
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
      if (store->try_open(access, ro_error, ro_failure)) {
        const std::string part = sqlite_files::read_only_part(file);
        Log::error(
            fmt::format("prefs: cannot write {} ({}); playing the saved game, but progress will NOT be "
                        "saved until it can be written",
                        part.empty() ? file.string() : part, error));
        return store;
      }
      store->close();
      if (ro_failure == Failure::Damaged) break;
    }
    if (ro_failure != Failure::Damaged) {
      Log::error(fmt::format("prefs: cannot open {} ({}); playing without saving", file.string(), error));
      return nullptr;
    }
    failure = Failure::Damaged;
    error = ro_error;
  }
  if (failure == Failure::Damaged) return recover(std::move(store), error);
  Log::error(fmt::format("prefs: cannot create {} ({}); playing without saving", file.string(), error));
  return nullptr;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::recover(std::unique_ptr<SqlitePrefsStore> store,
                                                            const std::string& why) {
  const fs::path& file = store->path_;
  // Read what can be read before the move: the damaged file itself is never written.
  sqlite_files::Salvage got = sqlite_files::salvage(file);
  const auto aside = sqlite_files::move_aside(file, "corrupt");
  if (!aside) {
    Log::error(fmt::format("prefs: {} is damaged ({}) and cannot be kept aside; playing without saving",
                           file.string(), why));
    return nullptr;
  }
  std::string error;
  Failure failure = Failure::None;
  if (!store->try_open(Access::ReadWrite, error, failure)) {
    store->close();
    Log::error(
        fmt::format("prefs: {} was damaged ({}), kept as {}, and no fresh one can be made ({}); playing "
                    "without saving",
                    file.string(), why, aside->string(), error));
    return nullptr;
  }
  for (auto& [key, value] : got.values) {
    switch (value.kind) {
      case PrefsKind::Int:
        store->cache_.set_int(key, value.int_value);
        break;
      case PrefsKind::Float:
        store->cache_.set_float(key, value.float_value);
        break;
      case PrefsKind::Text:
        store->cache_.set_string(key, value.text);
        break;
    }
  }
  store->commit();
  std::string lost;
  if (!got.error.empty()) lost += fmt::format("; nothing could be read: {}", got.error);
  if (!got.complete && got.error.empty())
    lost += "; the scan stopped at damaged pages: values behind them are lost";
  if (got.unreadable > 0) lost += fmt::format("; {} unreadable values left out", got.unreadable);
  if (got.duplicates > 0)
    lost += fmt::format("; {} keys were stored twice (kept the later write)", got.duplicates);
  Log::error(
      fmt::format("prefs: {} was damaged ({}); kept it as {} and recovered {} values into a fresh store{}",
                  file.string(), why, aside->string(), got.values.size(), lost));
  return store;
}

bool SqlitePrefsStore::try_open(Access access, std::string& error, Failure& failure, bool load_values) {
  int rc = SQLITE_OK;
  if (access == Access::ReadWrite) {
    rc = sqlite3_open_v2(path_.c_str(), &db_,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    char* uri = sqlite3_mprintf("file:%s?mode=ro%s", path_.c_str(),
                                access == Access::Immutable ? "&immutable=1" : "");
    rc = sqlite3_open_v2(uri, &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_free(uri);
  }
  auto fail = [&](int code, std::string why) {
    failure = failure_of(code);
    error = std::move(why);
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db_, 1);
  // A failed open must leave the files as they were: no checkpoint when this connection closes.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another process may hold a lock for a moment at open; never inside a frame (see below).
  sqlite3_busy_timeout(db_, 1000);

  // Checks come first and only read, so a database that fails them is kept aside unchanged.
  // The full check: a quick one misses keys out of order, behind which lookups miss rows and
  // writes add second copies.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(check, 0);
    verdict = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db_));
  if (verdict != "ok") return fail(SQLITE_CORRUPT, fmt::format("integrity check: {}", verdict));

  bool has_table = false;
  if (!find_table(has_table, error, failure)) return false;
  // A table of another shape is no store of ours: refused before anything is written to it.
  if (has_table && !prepare_statements(error)) return fail(SQLITE_CORRUPT, error);
  if (access != Access::ReadWrite && !has_table) return fail(SQLITE_CANTOPEN, "no saved values in it");
  if (load_values && has_table && !load(error, rc)) return fail(rc, error);

  // A read-only file keeps what it holds: the values load, and every commit fails (logged once)
  // and is retried until the file is writable again.
  const bool read_only = sqlite3_db_readonly(db_, "main") == 1;
  read_only_ = read_only;
  if (read_only && access == Access::ReadWrite) {
    const std::string part = sqlite_files::read_only_part(path_);
    // Writable files that open read-only: a damaged header (its write version) says so, and
    // would keep every later change from being saved.
    if (part.empty())
      return fail(SQLITE_CORRUPT, "its header makes it read-only, though its files are writable");
    if (load_values)
      Log::error(fmt::format("prefs: {} is read-only; changes will not be saved until it is writable",
                             part.empty() ? path_.string() : part));
  }
  // synchronous=NORMAL: a commit survives the process being killed at once; flush() (quit,
  // background) checkpoints with a sync, which makes everything so far survive power loss.
  // No declared type on value: SQLite keeps each value's own kind (integer, real, text).
  int code = SQLITE_OK;
  if (!read_only && (!exec(db_, "PRAGMA journal_mode=WAL", error, code) ||
                     !exec(db_, "PRAGMA synchronous=NORMAL", error, code) ||
                     !exec(db_,
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT "
                           "ROWID",
                           error, code)))
    return fail(code, error);
  if (!has_table && !prepare_statements(error)) return fail(SQLITE_CANTOPEN, error);

  // A commit that meets a lock fails at once and is retried next frame rather than stalling.
  sqlite3_busy_timeout(db_, 0);
  // Open for good: the last connection checkpoints its log when it closes again.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  checkpoint_pages_ = options_.checkpoint_pages > 0 ? options_.checkpoint_pages : 1000;
  auto mode = options_.checkpoint;
  if (read_only) mode = SqlitePrefsOptions::Checkpoint::Manual;
  if (mode == SqlitePrefsOptions::Checkpoint::Worker) {
    std::string why;
    checkpointer_ = WalCheckpointer::start(path_, why);
    if (!checkpointer_) {
      Log::warning(fmt::format("prefs: no checkpoint worker ({}); checkpointing in the commit", why));
      mode = SqlitePrefsOptions::Checkpoint::Inline;
    }
  }
  switch (mode) {
    case SqlitePrefsOptions::Checkpoint::Worker:
      // Replaces SQLite's automatic checkpoint: the hook only wakes the worker.
      sqlite3_wal_hook(db_, on_wal_commit, this);
      break;
    case SqlitePrefsOptions::Checkpoint::Inline:
      sqlite3_wal_autocheckpoint(db_, checkpoint_pages_);
      break;
    case SqlitePrefsOptions::Checkpoint::Manual:
      sqlite3_wal_autocheckpoint(db_, 0);
      break;
  }

  return true;
}

bool SqlitePrefsStore::find_table(bool& has_table, std::string& error, Failure& failure) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1, &select, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(select);
    has_table = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(select);
  if (rc == SQLITE_OK) return true;
  failure = failure_of(rc);
  error = sqlite3_errmsg(db_);
  return false;
}

bool SqlitePrefsStore::prepare_statements(std::string& error) {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&delete_all_, "DELETE FROM prefs"},
      {&select_all_, "SELECT key, value FROM prefs"},
  };
  for (auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
      error = fmt::format("the prefs table is not a store's: {}: {}", s.sql, sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

namespace {

// A catch-up that was cut short comes again at most this often.
constexpr std::chrono::milliseconds kCatchUpInterval{1000};

int on_wal_commit(void* self, sqlite3*, const char*, int pages) {
  static_cast<SqlitePrefsStore*>(self)->on_wal_grown(pages);
  return SQLITE_OK;
}

}  // namespace

// The worker's passive checkpoint runs beside the frames, but SQLite restarts the log from its
// start only when a commit finds it wholly copied; frames written during a checkpoint leave a
// tail, so a game that writes every frame would grow the log for ever. So: each time the log
// has grown by checkpoint_pages, a checkpoint runs beside the frames; when the log is four
// times that long even so, commits are held back once (kept queued, at most catch_up_hold)
// while the worker copies the short tail, and the next commit starts the log afresh. Quit and
// background truncate it as well (flush). Called after each commit that wrote.
void SqlitePrefsStore::schedule_checkpoint() {
  if (!checkpointer_) return;
  const auto now = std::chrono::steady_clock::now();
  if (catching_up_) {
    // This commit came after the catch-up: it restarted the log unless the catch-up was cut
    // short (deadline, or a reader in another process pinning the log).
    catching_up_ = false;
    if (wal_pages_ >= 4 * checkpoint_pages_) next_catch_up_ = now + kCatchUpInterval;
  }
  if (wal_pages_ < pages_at_request_) pages_at_request_ = 0;  // the log started afresh
  if (wal_pages_ < pages_at_request_ + checkpoint_pages_ || checkpointer_->busy()) return;
  if (wal_pages_ >= 4 * checkpoint_pages_ && now >= next_catch_up_) {
    catching_up_ = true;
    holding_ = true;
    hold_deadline_ = now + options_.catch_up_hold;
  }
  pages_at_request_ = wal_pages_;
  finished_at_request_ = checkpointer_->finished();
  checkpointer_->request();
}

bool SqlitePrefsStore::load(std::string& error, int& code) {
  int rc;
  while ((rc = sqlite3_step(select_all_)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select_all_, 0));
    const std::string_view key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(select_all_, 0)));
    PrefsValue value;
    std::string why;
    if (!sqlite_files::column_value(select_all_, 1, value, why)) {
      Log::error(fmt::format("prefs: \"{}\" {}: ignored", key, why));
      continue;
    }
    cache_.load(key, std::move(value));
  }
  if (rc != SQLITE_DONE) {
    code = rc;
    error = sqlite3_errmsg(db_);
  }
  sqlite3_reset(select_all_);
  return rc == SQLITE_DONE;
}

SqlitePrefsStore::~SqlitePrefsStore() {
  // The worker goes first so the final checkpoint does not meet it.
  checkpointer_.reset();
  flush();
  close();
}

void SqlitePrefsStore::close() {
  checkpointer_.reset();
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &delete_all_, &select_all_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePrefsStore::write_pending() {
  int rc = run(begin_);
  if (rc == SQLITE_OK && cache_.clear_pending()) rc = run(delete_all_);
  for (const PrefsCache::Change& c : cache_.changes()) {
    if (rc != SQLITE_OK) break;
    const std::string& key = *c.key;
    const int key_len = static_cast<int>(key.size());
    if (!c.entry->present) {
      sqlite3_bind_text(delete_, 1, key.data(), key_len, SQLITE_STATIC);
      rc = run(delete_);
      continue;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), key_len, SQLITE_STATIC);
    const PrefsValue& v = c.entry->value;
    switch (v.kind) {
      case PrefsKind::Int:
        sqlite3_bind_int(upsert_, 2, v.int_value);
        break;
      case PrefsKind::Float:
        sqlite3_bind_double(upsert_, 2, v.float_value);
        break;
      case PrefsKind::Text:
        sqlite3_bind_text(upsert_, 2, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
        break;
    }
    rc = run(upsert_);
  }
  if (rc == SQLITE_OK) rc = run(commit_);
  if (rc == SQLITE_OK) return true;

  last_failure_code_ = rc;
  last_failure_ = sqlite3_errmsg(db_);
  if ((rc & 0xff) == SQLITE_READONLY) {
    // Name the file that is actually read-only: often the -shm or the folder, not the database.
    const std::string part = sqlite_files::read_only_part(path_);
    if (!part.empty()) last_failure_ += fmt::format(": {} is read-only", part);
  }
  if (failing_commits_ == 0) {
    Log::error(fmt::format(
        "prefs: could not save {} changed values to {} ({}); trying again "
        "next frame",
        cache_.changes().size() + (cache_.clear_pending() ? 1 : 0), path_.string(), last_failure_));
  }
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  return false;
}

void SqlitePrefsStore::report_worker_errors() {
  if (!checkpointer_) return;
  const int failures = checkpointer_->failures();
  if (failures == reported_worker_error_) return;
  reported_worker_error_ = failures;
  Log::warning(
      fmt::format("prefs: checkpoint of {} failed ({}); the WAL keeps growing until one "
                  "succeeds",
                  path_.string(), checkpointer_->last_error()));
}

void SqlitePrefsStore::commit() {
  if (!db_) {
    // Lost the connection in a reopen: keep trying about once a second.
    if (cache_.has_pending() && ++failing_commits_ % 60 == 0) reconnect_if_read_only();
    if (!db_) return;
  }
  report_worker_errors();
  if (!cache_.has_pending()) return;
  if (holding_) {
    if (checkpointer_->finished() == finished_at_request_ &&
        std::chrono::steady_clock::now() < hold_deadline_) {
      ++held_commits_;
      return;
    }
    holding_ = false;
  }
  if (write_pending()) {
    schedule_checkpoint();
    cache_.mark_committed();
    if (failing_commits_ > 0)
      Log::info(fmt::format("prefs: saving works again after {} failed attempts", failing_commits_));
    failing_commits_ = 0;
  } else {
    ++failing_commits_;
    // About once a second: a connection opened read-only stays so until it is opened again.
    if (failing_commits_ % 60 == 0) reconnect_if_read_only();
  }
}

void SqlitePrefsStore::reconnect_if_read_only() {
  if (db_ && !read_only_ && (last_failure_code_ & 0xff) != SQLITE_READONLY) return;
  close();
  holding_ = false;
  catching_up_ = false;
  pages_at_request_ = 0;
  sqlite_files::repair_companions(path_);
  std::string error;
  Failure failure = Failure::None;
  if (!try_open(Access::ReadWrite, error, failure, false)) {
    close();  // values stay in memory; commit() tries again later
    last_failure_ = error;
    if (failing_commits_ <= 60)
      Log::error(fmt::format("prefs: cannot reopen {} ({})", path_.string(), error));
  }
}

void SqlitePrefsStore::flush() {
  holding_ = false;  // quit or background: write now
  commit();
  if (failing_commits_ > 0) {
    // Last chance before quitting: a read-only or lost connection may work once reopened.
    reconnect_if_read_only();
    if (db_) commit();
  }
  if (cache_.has_pending())
    Log::error(fmt::format("prefs: {} changed values are still not saved to {} ({})", cache_.changes().size(),
                           path_.string(), last_failure_));
  if (!db_) return;
  // A quiet moment: copy the log into the database, sync it and truncate the log. A worker
  // checkpoint in progress is let finish first; readers in other processes are waited for
  // only briefly.
  if (checkpointer_) checkpointer_->wait_idle();
  sqlite3_busy_timeout(db_, 200);
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(db_, 0);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
    Log::warning(fmt::format("prefs: checkpoint of {} failed ({})", path_.string(), sqlite3_errmsg(db_)));
}

int SqlitePrefsStore::worker_checkpoints() const { return checkpointer_ ? checkpointer_->done() : 0; }

bool SqlitePrefsStore::worker_busy() const { return checkpointer_ && checkpointer_->busy(); }

void SqlitePrefsStore::wait_for_worker() {
  if (checkpointer_) checkpointer_->wait_idle();
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
