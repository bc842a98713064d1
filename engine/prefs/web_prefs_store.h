// Preferences in the browser's localStorage (web build): keys prefixed "curio:", values typed
// ("i:", "f:" or "s:" before the text) so int, float and text round-trip.
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

// The value text kept in localStorage, and back. A text that does not parse gives false.
std::string encode_web_value(const PrefsValue& value);
bool decode_web_value(std::string_view text, PrefsValue& out);

#ifdef __EMSCRIPTEN__
class WebPrefsStore final : public PrefsStore {
 public:
  // Loads every "curio:" key from localStorage.
  WebPrefsStore();

  int get_int(std::string_view key, int def = 0) const override { return cache_.get_int(key, def); }
  float get_float(std::string_view key, float def = 0.f) const override {
    return cache_.get_float(key, def);
  }
  std::string get_string(std::string_view key, std::string_view def = {}) const override {
    return cache_.get_string(key, def);
  }
  bool has(std::string_view key) const override { return cache_.has(key); }
  std::optional<std::string> get_text(std::string_view key) const override { return cache_.get_text(key); }

  void set_int(std::string_view key, int value) override { cache_.set_int(key, value); }
  void set_float(std::string_view key, float value) override { cache_.set_float(key, value); }
  void set_string(std::string_view key, std::string_view value) override {
    cache_.set_string(key, value);
  }
  void delete_key(std::string_view key) override { cache_.erase(key); }
  void delete_all() override { cache_.clear(); }

  // Writes the changed keys (localStorage is durable once setItem returns).
  void commit() override;
  void flush() override { commit(); }

  static constexpr const char* kPrefix = "curio:";

 private:
  PrefsCache cache_;
  std::string scratch_;
  int failing_commits_ = 0;
};
#endif

}  // namespace engine
