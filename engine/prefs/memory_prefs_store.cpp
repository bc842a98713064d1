// Preferences kept in memory only.
#include "engine/prefs/memory_prefs_store.h"

namespace engine {

void MemoryPrefsStore::commit() {
  if (!cache_.has_pending()) return;
  cache_.mark_committed();
  ++commits_;
}

}  // namespace engine
