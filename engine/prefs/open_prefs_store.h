// Picks the platform's preferences backend: SQLite in the data dir (desktop, headless),
// localStorage (web), or memory.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace engine {

struct PrefsOpenOptions {
  std::string data_dir;  // --data-dir; empty: the default data dir
  bool reset = false;    // --reset: start a fresh game (the old database is kept aside)
  bool memory = false;   // keep nothing on disk
};

// Never null: when the platform's store cannot be opened the error is logged and a memory
// store stands in, so the game runs (without saving).
std::unique_ptr<PrefsStore> open_prefs_store(const PrefsOpenOptions& options);

constexpr const char* kPrefsFileName = "prefs.db";

}  // namespace engine
