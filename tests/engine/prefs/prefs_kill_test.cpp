// A writer process is SIGKILLed at random moments (while starting, mid-frame, mid-checkpoint);
// every frame whose commit returned must be there afterwards, whole, in an intact database.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "kill_frames.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Writer {
  pid_t pid = -1;
  int out = -1;  // read end of the writer's stdout
  std::string pending;
  int first = -1;
  int last = -1;

  // Reads what is there (blocking while until_line and no full line came yet). False at EOF.
  bool read_lines(bool until_line) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(out, buf, sizeof buf);
      if (n <= 0) return false;
      pending.append(buf, static_cast<std::size_t>(n));
      std::size_t nl;
      bool got = false;
      while ((nl = pending.find('\n')) != std::string::npos) {
        last = std::stoi(pending.substr(0, nl));
        if (first < 0) first = last;
        pending.erase(0, nl + 1);
        got = true;
      }
      if (got || !until_line) return true;
    }
  }
};

Writer spawn_writer(const fs::path& db, const fs::path& log) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  const std::string tool = CURIO_TESTTOOL_DIR "/testtool_prefs_kill_writer";
  std::string db_arg = db.string();
  char* argv[] = {const_cast<char*>(tool.c_str()), db_arg.data(), nullptr};
  Writer w;
  EXPECT_EQ(posix_spawn(&w.pid, tool.c_str(), &actions, nullptr, argv, environ), 0) << tool;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  w.out = fds[0];
  return w;
}

std::string integrity(const fs::path& db) {
  sqlite3* raw = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(raw);  // read-only: leaves a hot log for the next writer to recover
  return verdict;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SqlitePrefsKill, EveryFinishedFrameSurvivesSigkillAtAnyMoment) {
  constexpr int kTrials = 240;
  curio_test::ScratchDir dir;
  const fs::path db = dir / "prefs.db";
  const fs::path log = dir / "writer.log";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  int committed = 0;  // highest frame whose commit the writer reported
  int reopened = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    Writer w = spawn_writer(db, log);
    ASSERT_GT(w.pid, 0);
    // A quarter of the kills land anywhere from start-up on (open, log recovery); the rest
    // once frames are flowing, at a random point of the stream.
    if (trial % 4 != 0) {
      ASSERT_TRUE(w.read_lines(true)) << read_file(log);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(rng)));
    ::kill(w.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(w.pid, &status, 0), w.pid);
    while (w.read_lines(false)) {
    }
    ::close(w.out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << read_file(log);

    // The writer resumes after the frame it found: the last reported one or a later one whose
    // commit returned just before the kill (a frame held for a checkpoint is written with the
    // next, so that may be more than one frame later).
    if (w.first >= 0) {
      EXPECT_GT(w.first, committed) << "resumed at " << w.first;
      committed = w.last;
    }
    if (committed == 0 && !fs::exists(db)) continue;  // killed before it made the database
    // Before its first committed frame the file may still be half made (no shared-memory
    // index yet), which a read-only look cannot open; the store's own reopen checks it.
    if (committed > 0) {
      ASSERT_EQ(integrity(db), "ok");
    }

    // Every other trial the store itself reopens it; otherwise the next writer meets the log
    // exactly as the kill left it (it checks the state it finds before going on).
    if (trial % 2 == 0) {
      engine::LogCapture errors;
      auto store = engine::SqlitePrefsStore::open(db);
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(errors.count(engine::LogLevel::Error), 0u);
      const int frame = store->get_int("frame", 0);
      ASSERT_GE(frame, committed) << "a committed frame was lost";
      ASSERT_EQ(curio_test::check_kill_frame(*store, frame), "");
      committed = frame;
      ++reopened;
    }
  }
  EXPECT_GT(committed, kTrials);  // the stream did advance through the trials
  std::printf("kill test: %d trials, %d frames committed\n", kTrials, committed);
  EXPECT_GE(reopened, kTrials / 2 - 1);  // trial 0 may end before the database exists
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
}

}  // namespace
