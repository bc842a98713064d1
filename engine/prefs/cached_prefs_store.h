// Base of the backends: every read and write goes to the in-memory cache; a backend only says
// how the cache's pending changes reach its storage (commit, flush).
#pragma once

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class CachedPrefsStore : public PrefsStore {
 public:
  int get_int(std::string_view key, int def = 0) const override { return cache_.get_int(key, def); }
  float get_float(std::string_view key, float def = 0.f) const override { return cache_.get_float(key, def); }
  std::string get_string(std::string_view key, std::string_view def = {}) const override {
    return cache_.get_string(key, def);
  }
  bool has(std::string_view key) const override { return cache_.has(key); }
  std::optional<std::string> get_text(std::string_view key) const override { return cache_.get_text(key); }

  void for_each(const std::function<void(std::string_view, const PrefsValue&)>& f) const override {
    cache_.for_each(f);
  }

  void set_int(std::string_view key, int value) override { cache_.set_int(key, value); }
  void set_float(std::string_view key, float value) override { cache_.set_float(key, value); }
  void set_string(std::string_view key, std::string_view value) override { cache_.set_string(key, value); }
  void delete_key(std::string_view key) override { cache_.erase(key); }
  void delete_all() override { cache_.clear(); }

  const PrefsCache& cache() const { return cache_; }

 protected:
  PrefsCache cache_;
};

}  // namespace engine
