// The process-wide preferences store.
#include "engine/prefs/prefs_store.h"

#include "engine/prefs/memory_prefs_store.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& slot() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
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
