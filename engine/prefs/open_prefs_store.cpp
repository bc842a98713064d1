// Picks the platform's preferences backend.
#include "engine/prefs/open_prefs_store.h"

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"

#ifdef __EMSCRIPTEN__
#include "engine/prefs/web_prefs_store.h"
#else
#include "engine/prefs/data_dir.h"
#include "engine/prefs/sqlite_prefs_store.h"
#endif

namespace engine {

// Chooses one backend and falls back to memory when the SQLite file cannot be opened. The memory
// option is tested first, so with it reset has no effect and no data dir is resolved or created.
std::unique_ptr<PrefsStore> open_prefs_store(const PrefsOpenOptions& options) {
  if (options.memory) return std::make_unique<MemoryPrefsStore>();
#ifdef __EMSCRIPTEN__
  auto store = std::make_unique<WebPrefsStore>();
  if (options.reset) {
    store->delete_all();
    // Changes reach the backend at a commit, so the wipe is committed here rather than left
    // waiting for the first frame.
    store->commit();
    Log::info("prefs: starting fresh");
  }
  return store;
#else
  SqlitePrefsOptions sqlite_options;
  sqlite_options.reset = options.reset;
  auto store = SqlitePrefsStore::open(data_dir(options.data_dir) / kPrefsFileName, sqlite_options);
  if (store) return store;
  Log::error("prefs: no saved state this session; progress will be lost on quit");
  return std::make_unique<MemoryPrefsStore>();
#endif
}

}  // namespace engine
