// The process-wide preferences store.
#include "engine/prefs/prefs_store.h"

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& slot() {
  // The store flushes (and may log) when it is destroyed at exit, so the log is made first and
  // therefore outlives it.
  static std::unique_ptr<PrefsStore> store = (Log::stderr_enabled(), std::make_unique<MemoryPrefsStore>());
  return store;
}

}  // namespace

PrefsStore& PrefsStore::current() { return *slot(); }

void PrefsStore::set_current(std::unique_ptr<PrefsStore> store) {
  // The store being replaced writes what it still holds before it goes.
  if (slot()) slot()->flush();
  slot() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

}  // namespace engine
