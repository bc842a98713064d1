// Preferences kept in memory only: tests, and the fallback when no database can be opened.
#pragma once

#include "engine/prefs/cached_prefs_store.h"

namespace engine {

class MemoryPrefsStore final : public CachedPrefsStore {
 public:
  void commit() override;
  void flush() override { commit(); }

  // Commits so far that had something to write (tests check the frame rhythm with it).
  int commits() const { return commits_; }

 private:
  int commits_ = 0;
};

}  // namespace engine
