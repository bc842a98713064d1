// Preferences in the browser's localStorage (web build): keys prefixed "curio:", values typed
// ("i:", "f:" or "s:" before the text) so int, float and text round-trip.
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/cached_prefs_store.h"

namespace engine {

// The value text kept in localStorage, and back. A text that does not parse gives false.
std::string encode_web_value(const PrefsValue& value);
bool decode_web_value(std::string_view text, PrefsValue& out);

#ifdef __EMSCRIPTEN__
class WebPrefsStore final : public CachedPrefsStore {
 public:
  // Loads every "curio:" key from localStorage.
  WebPrefsStore();

  // Writes the changed keys (localStorage is durable once setItem returns).
  void commit() override;
  void flush() override { commit(); }

  static constexpr const char* kPrefix = "curio:";

 private:
  std::string scratch_;
  int failing_commits_ = 0;
};
#endif

}  // namespace engine
