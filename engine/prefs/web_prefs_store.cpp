// Preferences in the browser's localStorage. The value encoding is plain C++ (and tested on
// desktop); the store itself exists only in the web build.
#include "engine/prefs/web_prefs_store.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/backup_shelf.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The JS side, at global scope (its symbols are looked up by plain name). localStorage throws
// when storage is disabled or full; every call here catches that.
// The bodies are JavaScript, which clang-format would break (=== becomes == =).
// clang-format off
EM_JS(int, curio_ls_count, (), {
  try { return localStorage.length; } catch (e) { return 0; }
});
// The count is in UTF-8 bytes without the terminator. An empty key gives 0, while -1 means the
// index is past the end or storage threw.
EM_JS(int, curio_ls_key_length, (int i), {
  try { var k = localStorage.key(i); return k === null ? -1 : lengthBytesUTF8(k); }
  catch (e) { return -1; }
});
// size has to include room for the terminator, so callers pass the measured length plus one. When
// storage throws, a lone terminator is written and buf still holds a valid, empty C string.
EM_JS(void, curio_ls_key_copy, (int i, char* buf, int size), {
  try { stringToUTF8(localStorage.key(i) || "", buf, size); } catch (e) { HEAPU8[buf] = 0; }
});
EM_JS(int, curio_ls_value_length, (const char* key), {
  try { var v = localStorage.getItem(UTF8ToString(key)); return v === null ? -1 : lengthBytesUTF8(v); }
  catch (e) { return -1; }
});
EM_JS(void, curio_ls_value_copy, (const char* key, char* buf, int size), {
  try { stringToUTF8(localStorage.getItem(UTF8ToString(key)) || "", buf, size); }
  catch (e) { HEAPU8[buf] = 0; }
});
EM_JS(int, curio_ls_set, (const char* key, const char* value), {
  try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
  catch (e) { return 0; }
});
// Removing a key that is not there also returns 1, because removeItem ignores absent keys; 0 means
// storage threw.
EM_JS(int, curio_ls_remove, (const char* key), {
  try { localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
});

// clang-format on
#endif

namespace engine {

// The tag is one letter and a colon: the int 5 becomes "i:5" and the text "a:b" becomes "s:a:b".
// Text needs no escaping, since decoding looks for a colon at index 1 only.
std::string encode_web_value(const PrefsValue& value) {
  switch (value.kind) {
    case PrefsKind::Int:
      return fmt::format("i:{}", value.int_value);
    // Shortest text that reads back as the same float.
    case PrefsKind::Float:
      return fmt::format("f:{}", value.float_value);
    case PrefsKind::Text:
      return "s:" + value.text;
  }
  // Reached only by a kind outside the three above. decode_web_value refuses the empty result
  // because it is shorter than a tag.
  return {};
}

// out is written only once the body has parsed completely, so a false result leaves it as it was.
// On success only the kind and the field that belongs to it change.
bool decode_web_value(std::string_view text, PrefsValue& out) {
  if (text.size() < 2 || text[1] != ':') return false;
  const std::string_view body = text.substr(2);
  switch (text[0]) {
    case 'i': {
      int v = 0;
      const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
      // from_chars stops at the first character it cannot use, so end must reach the end of the
      // body: "i:12x" stops at the x and is refused. A number too large for int comes back as an
      // error in ec.
      if (ec != std::errc() || end != body.data() + body.size() || body.empty()) return false;
      out.kind = PrefsKind::Int;
      out.int_value = v;
      return true;
    }
    case 'f': {
      // strtof would skip a leading space and accept the rest, so that form is refused beforehand.
      if (body.empty() || body.front() == ' ') return false;
      const std::string copy(body);  // strtof needs a terminated string
      char* end = nullptr;
      // strtof sets errno on a range error but does not clear it on success, so a value left by an
      // earlier call would look like a failure here.
      errno = 0;
      const float v = std::strtof(copy.c_str(), &end);
      if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
      out.kind = PrefsKind::Float;
      out.float_value = v;
      return true;
    }
    case 's':
      out.kind = PrefsKind::Text;
      out.text.assign(body);
      return true;
    default:
      return false;
  }
}

#ifdef __EMSCRIPTEN__

namespace {

// Measures first, then copies into a buffer with one extra byte for the terminator, which the
// resize cuts off again: a 9-byte key uses a 10-byte buffer. A failed read gives an empty string.
std::string key_at(int i) {
  const int len = curio_ls_key_length(i);
  if (len < 0) return {};
  std::string s(static_cast<std::size_t>(len) + 1, '\0');
  curio_ls_key_copy(i, s.data(), len + 1);
  s.resize(static_cast<std::size_t>(len));
  return s;
}

// False means there is no such key or storage threw, and out is then unchanged. An empty stored
// value is a success with empty text.
bool value_of(const std::string& key, std::string& out) {
  const int len = curio_ls_value_length(key.c_str());
  if (len < 0) return false;
  out.assign(static_cast<std::size_t>(len) + 1, '\0');
  curio_ls_value_copy(key.c_str(), out.data(), len + 1);
  out.resize(static_cast<std::size_t>(len));
  return true;
}

// Returns copies of the full names, prefix included. Callers that remove keys need this snapshot,
// because a removal shifts the indexes that localStorage.key() uses.
std::vector<std::string> our_keys() {
  std::vector<std::string> keys;
  const int n = curio_ls_count();
  for (int i = 0; i < n; ++i) {
    std::string k = key_at(i);
    if (k.starts_with(WebPrefsStore::kPrefix)) keys.push_back(std::move(k));
  }
  return keys;
}

}  // namespace

WebPrefsStore::WebPrefsStore() {
  const std::size_t prefix = std::string_view(kPrefix).size();
  std::string text;
  for (const std::string& full : our_keys()) {
    // A key that cannot be read is skipped like an undecodable one; neither stops the loading of
    // the others, and nothing is removed from storage here.
    if (!value_of(full, text)) continue;
    PrefsValue value;
    const std::string_view key = std::string_view(full).substr(prefix);
    if (!decode_web_value(text, value)) {
      Log::error(fmt::format("prefs: \"{}\" holds \"{}\", which is no stored value: ignored", key, text));
      continue;
    }
    cache_.load(key, std::move(value));
  }
}

void WebPrefsStore::commit() {
  if (!cache_.has_pending()) return;
  bool ok = true;
  // The clear has to come before the changes: run afterwards, it would delete the values this same
  // commit has just written.
  if (cache_.clear_pending()) {
    // The removal stands left of && so that it still runs after an earlier one failed; ok only
    // remembers whether all succeeded.
    for (const std::string& k : our_keys()) ok = curio_ls_remove(k.c_str()) && ok;
  }
  std::string value;
  for (const PrefsCache::Change& c : cache_.changes()) {
    scratch_.assign(kPrefix);
    scratch_ += *c.key;
    if (!c.entry->present) {
      ok = curio_ls_remove(scratch_.c_str()) && ok;
      continue;
    }
    value = encode_web_value(c.entry->value);
    ok = curio_ls_set(scratch_.c_str(), value.c_str()) && ok;
  }
  if (ok) {
    // The queue is marked committed only when every write and removal succeeded.
    cache_.mark_committed();
    if (failing_commits_ > 0)
      Log::info(fmt::format("prefs: saving works again after {} failed attempts", failing_commits_));
    failing_commits_ = 0;
    return;
  }
  // Writes are idempotent, so the whole queue is written again next frame.
  if (failing_commits_++ == 0)
    Log::error("prefs: localStorage refused a write (full or disabled); trying again next frame");
}

namespace {

// Backups beside the save, outside its "curio:" prefix, so neither an export nor a reset
// touches them.
constexpr std::string_view kBackupPrefix = "curio-backup:";

class WebBackupShelf final : public BackupShelf {
 public:
  std::vector<std::string> ids() const override {
    std::vector<std::string> out;
    const int n = curio_ls_count();
    for (int i = 0; i < n; ++i) {
      // A key that cannot be read comes back empty, fails the prefix test and is left out.
      std::string k = key_at(i);
      if (k.starts_with(kBackupPrefix)) out.push_back(k.substr(kBackupPrefix.size()));
    }
    return out;
  }
  std::optional<std::string> read(const std::string& id) const override {
    std::string text;
    if (!value_of(std::string(kBackupPrefix) + id, text)) return std::nullopt;
    return text;
  }
  bool write(const std::string& id, const std::string& code) override {
    return curio_ls_set((std::string(kBackupPrefix) + id).c_str(), code.c_str()) != 0;
  }
  void remove(const std::string& id) override { curio_ls_remove((std::string(kBackupPrefix) + id).c_str()); }
};

}  // namespace

// The argument is ignored: localStorage belongs to the page's origin, so there is no location to
// choose.
std::unique_ptr<BackupShelf> open_backup_shelf(const std::string&) {
  return std::make_unique<WebBackupShelf>();
}

#endif

}  // namespace engine
