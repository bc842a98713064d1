// Plays frames of writes into an SQLite store forever, printing each frame's number once its
// commit has returned. The kill test SIGKILLs it at random moments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/kill_frames.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: prefs_kill_writer DB [CHECKPOINT_PAGES]\n");
    return 2;
  }
  engine::SqlitePrefsOptions options;
  // Short checkpoint interval: many kills land while the worker copies the log.
  options.checkpoint_pages = argc > 2 ? std::atoi(argv[2]) : 16;
  auto store = engine::SqlitePrefsStore::open(argv[1], options);
  if (!store) return 3;
  const int start = store->get_int("frame", 0);
  const std::string check = curio_test::check_kill_frame(*store, start);
  if (!check.empty()) {
    std::fprintf(stderr, "writer found a broken store: %s\n", check.c_str());
    return 4;
  }
  // A commit that meets a busy database (the checkpoint worker's connection, on a loaded machine)
  // keeps its changes and is retried the next frame, as in the game; only a store that stays
  // failing is a fault.
  constexpr int kMaxFailingFrames = 600;
  for (int f = start + 1;; ++f) {
    curio_test::write_kill_frame(*store, f);
    store->commit();
    if (store->failing_commits() > kMaxFailingFrames) return 5;
    // Held for a checkpoint catch-up, or to be retried: not committed yet.
    if (store->failing_commits() > 0 || store->has_pending()) continue;
    // One write() per line: the pipe hands the test whole numbers.
    const std::string line = std::to_string(f) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 6;
  }
}
