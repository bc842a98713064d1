// Preferences in an SQLite database (desktop and headless): WAL journal, one transaction per
// frame, checkpoints kept out of the frame.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/cached_prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

struct SqlitePrefsOptions {
  enum class Checkpoint {
    Worker,  // a worker thread with its own connection checkpoints once the WAL is long
    Inline,  // SQLite's automatic checkpoint inside the commit (stalls a frame; benchmarks)
    Manual,  // only flush() checkpoints
  };
  Checkpoint checkpoint = Checkpoint::Worker;
  int checkpoint_pages = 1000;  // WAL length (pages) that triggers a checkpoint
  // How long a catch-up (see commit) may hold a frame's changes back at most.
  std::chrono::milliseconds catch_up_hold{100};
  bool reset = false;  // move an existing database aside and start fresh
};

class SqlitePrefsStore final : public CachedPrefsStore {
 public:
  // Why an open failed: the database is damaged (kept aside, what reads cleanly recovered),
  // in use by another process, or cannot be written (read without saving, never moved aside).
  enum class Failure { None, Damaged, Busy, Access };

  // Opens (or creates) the database at file and loads every value. A database that fails the
  // full integrity check or holds a table of another shape is renamed, unchanged, to
  // "<file>.corrupt-<UTC stamp>" (with its -wal and -shm), and every value that still reads
  // cleanly goes into a fresh one. One that cannot be written (read-only file, folder or mount)
  // is read as it is and its writes are retried; it is never moved aside. Returns null, with an
  // error logged, when no database can be had (in use by another process, or the dir cannot
  // hold one).
  static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& file,
                                                const SqlitePrefsOptions& options = {});
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  // Writes the frame's changes in one transaction. A failure is logged once and the changes stay
  // queued for the next frame. Rarely (when the log has grown long while every frame writes)
  // a frame's changes wait (up to catch_up_hold) and go out with a later frame's, while the
  // worker brings the log back to its start.
  void commit() override;
  // Commits, then checkpoints the WAL into the database and truncates it.
  void flush() override;

  const std::filesystem::path& path() const { return path_; }
  // Commits in a row that failed (0 once one succeeds); their rows wait in the queue.
  int failing_commits() const { return failing_commits_; }
  bool has_pending() const { return cache_.has_pending(); }
  // Checkpoints the worker has finished.
  int worker_checkpoints() const;
  // Whether the worker has a checkpoint asked for or running, and waiting until it has none
  // (false, and no wait, without a worker).
  bool worker_busy() const;
  void wait_for_worker();
  // Frames whose commit waited for a catch-up checkpoint (see schedule_checkpoint).
  int held_commits() const { return held_commits_; }

  // From SQLite's WAL hook after each commit (main thread).
  void on_wal_grown(int pages) { wal_pages_ = pages; }

 private:
  // ReadOnly reads the log too ("mode=ro", needs its -shm); Immutable the main file alone.
  enum class Access { ReadWrite, ReadOnly, Immutable };
  SqlitePrefsStore() = default;
  // Opens the connection; load_values false keeps the in-memory values (a reconnect).
  bool try_open(Access access, std::string& error, Failure& failure, bool load_values = true);
  bool find_table(bool& has_table, std::string& error, Failure& failure);
  bool prepare_statements(std::string& error);
  // A damaged database: salvage, move aside, a fresh store holding what was salvaged.
  static std::unique_ptr<SqlitePrefsStore> recover(std::unique_ptr<SqlitePrefsStore> store,
                                                   const std::string& why);
  void reconnect_if_read_only();
  bool load(std::string& error, int& code);
  bool write_pending();
  void close();
  void report_worker_errors();
  void schedule_checkpoint();

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  sqlite3_stmt* select_all_ = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  int checkpoint_pages_ = 1000;
  int failing_commits_ = 0;
  int last_failure_code_ = 0;
  std::string last_failure_;
  bool read_only_ = false;
  SqlitePrefsOptions options_;
  int reported_worker_error_ = 0;
  bool catching_up_ = false;
  int wal_pages_ = 0;
  int pages_at_request_ = 0;
  int finished_at_request_ = 0;
  bool holding_ = false;
  std::chrono::steady_clock::time_point hold_deadline_{};
  std::chrono::steady_clock::time_point next_catch_up_{};
  int held_commits_ = 0;
};

}  // namespace engine
