// Worker-thread WAL checkpoints.
// Desktop and headless only: the web build keeps preferences in localStorage.
#ifndef __EMSCRIPTEN__

#include "engine/prefs/wal_checkpointer.h"

#include <sqlite3.h>

namespace engine {

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::filesystem::path& file,
                                                        std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  // A connection learns that the database is in WAL mode only when it first reads it; until
  // then a checkpoint through it silently does nothing.
  sqlite3_stmt* mode = nullptr;
  std::string journal;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW && sqlite3_column_text(mode, 0))
    journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
  sqlite3_finalize(mode);
  if (journal != "wal") {
    error = journal.empty() ? sqlite3_errmsg(db) : "journal mode is " + journal;
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<WalCheckpointer> c(new WalCheckpointer(db));
  c->thread_ = std::thread([p = c.get()] { p->run(); });
  return c;
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  sqlite3_close(db_);
}

void WalCheckpointer::request() {
  {
    std::lock_guard lock(mutex_);
    if (wanted_) return;
    wanted_ = true;
    busy_.store(true, std::memory_order_release);
  }
  wake_.notify_one();
}

void WalCheckpointer::wait_idle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_.load(std::memory_order_acquire); });
}

std::string WalCheckpointer::last_error() const {
  std::lock_guard lock(mutex_);
  return last_error_;
}

void WalCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stop_; });
    if (stop_) return;
    wanted_ = false;
    lock.unlock();
    // Passive: copies what it can without waiting on the writer or blocking it.
    int log = -1;
    int copied = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    lock.lock();
    if (rc == SQLITE_OK && log < 0) {
      last_error_ = "the database is not in WAL mode";
      failures_.fetch_add(1, std::memory_order_release);
    } else if (rc == SQLITE_OK) {
      done_.fetch_add(1, std::memory_order_release);
    } else if (rc != SQLITE_BUSY) {  // busy: a flush is checkpointing; nothing lost
      last_error_ = sqlite3_errmsg(db_);
      failures_.fetch_add(1, std::memory_order_release);
    }
    finished_.fetch_add(1, std::memory_order_release);
    busy_.store(wanted_, std::memory_order_release);
    if (!wanted_) idle_.notify_all();
  }
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
