// Worker-thread WAL checkpoints.
#include "engine/prefs/wal_checkpointer.h"

#include <sqlite3.h>

namespace engine {

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::filesystem::path& file,
                                                        std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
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
  }
  wake_.notify_one();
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
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                             nullptr);
    lock.lock();
    if (rc == SQLITE_OK) {
      done_.fetch_add(1, std::memory_order_relaxed);
    } else if (rc != SQLITE_BUSY) {  // busy: a flush is checkpointing; nothing lost
      last_error_ = sqlite3_errmsg(db_);
      failures_.fetch_add(1, std::memory_order_release);
    }
  }
}

}  // namespace engine
