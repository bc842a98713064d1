// Checkpoints an SQLite WAL on a worker thread with its own connection, so the frame's commit
// never pays for copying the log back into the database.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
 public:
  // Opens the worker's connection to an existing database; null (and error set) on failure.
  static std::unique_ptr<WalCheckpointer> start(const std::filesystem::path& file, std::string& error);
  ~WalCheckpointer();  // finishes a running checkpoint, then stops the thread
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Main thread, from the commit: asks for a checkpoint soon. Cheap; never waits on one.
  void request();
  // Quit or background: waits until no checkpoint is asked for or running, so the flush's own
  // checkpoint does not find the worker holding the checkpoint lock.
  void wait_idle();

  // Checkpoints that succeeded, all that ended (also failed or busy ones), and whether one is
  // asked for or running.
  int done() const { return done_.load(std::memory_order_acquire); }
  int finished() const { return finished_.load(std::memory_order_acquire); }
  bool busy() const { return busy_.load(std::memory_order_acquire); }
  // Failed checkpoints so far, and the SQLite message of the last one. The worker never logs:
  // the main thread reports these from its commit.
  int failures() const { return failures_.load(std::memory_order_acquire); }
  std::string last_error() const;

 private:
  explicit WalCheckpointer(sqlite3* db) : db_(db) {}
  void run();

  sqlite3* db_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool wanted_ = false;
  bool stop_ = false;
  std::atomic<int> done_{0};
  std::atomic<int> finished_{0};
  std::atomic<bool> busy_{false};
  std::atomic<int> failures_{0};
  std::string last_error_;  // guarded by mutex_
};

}  // namespace engine
