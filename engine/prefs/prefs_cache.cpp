// Typed values by key and the queue of rows the next commit writes.
#include "engine/prefs/prefs_cache.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/float_text.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Holds typed values in a map, with a queue of pointers to the entries changed since the last
// commit. Setters go through entry_for_write, which queues an entry once, so a key set five times
// in a frame is one row with its latest value. An erased key stays in the map, hidden from readers
// by live(), until its delete is committed. A backend writes the wipe and the queue, then calls
// mark_committed; if the write failed it must not, or the changes are forgotten.
const char* kind_name(PrefsKind kind) {
  switch (kind) {
    case PrefsKind::Int:
      return "int";
    case PrefsKind::Float:
      return "float";
    case PrefsKind::Text:
      return "text";
  }
  return "?";
}

void report_kind_mismatch(std::string_view key, PrefsKind stored, PrefsKind wanted) {
  Log::error(fmt::format("prefs: \"{}\" holds {}, read as {}: using the default", key, kind_name(stored),
                         kind_name(wanted)));
}

}  // namespace

const PrefsCache::Entry* PrefsCache::live(std::string_view key) const {
  // The transparent hash and comparison let a string_view be looked up without building a
  // std::string.
  auto it = map_.find(key);
  if (it == map_.end() || !it->second.present) return nullptr;
  return &it->second;
}

const PrefsValue* PrefsCache::find(std::string_view key) const {
  const Entry* e = live(key);
  return e ? &e->value : nullptr;
}

int PrefsCache::get_int(std::string_view key, int def) const {
  const Entry* e = live(key);
  if (!e) return def;
  if (e->value.kind != PrefsKind::Int) {
    report_kind_mismatch(key, e->value.kind, PrefsKind::Int);
    return def;
  }
  return e->value.int_value;
}

float PrefsCache::get_float(std::string_view key, float def) const {
  const Entry* e = live(key);
  if (!e) return def;
  if (e->value.kind != PrefsKind::Float) {
    report_kind_mismatch(key, e->value.kind, PrefsKind::Float);
    return def;
  }
  return e->value.float_value;
}

std::string PrefsCache::get_string(std::string_view key, std::string_view def) const {
  const Entry* e = live(key);
  if (!e) return std::string(def);
  if (e->value.kind != PrefsKind::Text) {
    report_kind_mismatch(key, e->value.kind, PrefsKind::Text);
    return std::string(def);
  }
  return e->value.text;
}

bool PrefsCache::has(std::string_view key) const { return live(key) != nullptr; }

std::size_t PrefsCache::size() const {
  std::size_t n = 0;
  // The map's own size would also count erased keys whose delete is still pending.
  for (const auto& [key, e] : map_) n += e.present ? 1 : 0;
  return n;
}

// A new entry starts with present false, so the caller must set it, or the queued row would be
// committed as a delete.
PrefsCache::Entry& PrefsCache::entry_for_write(std::string_view key) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), Entry{}).first;
  Entry& e = it->second;
  if (!e.queued) {
    // Node-based map: the key and entry addresses stay valid until the entry is erased.
    e.queued = true;
    changes_.push_back({&it->first, &e});
  }
  return e;
}

void PrefsCache::set_int(std::string_view key, int value) {
  Entry& e = entry_for_write(key);
  e.present = true;
  e.value.kind = PrefsKind::Int;
  // Only the member matching the kind is written. After a text is replaced by an int the old text
  // is still in the value, so check kind before reading a member.
  e.value.int_value = value;
}

void PrefsCache::set_float(std::string_view key, float value) {
  Entry& e = entry_for_write(key);
  e.present = true;
  e.value.kind = PrefsKind::Float;
  e.value.float_value = value;
}

void PrefsCache::set_string(std::string_view key, std::string_view value) {
  Entry& e = entry_for_write(key);
  e.present = true;
  e.value.kind = PrefsKind::Text;
  e.value.text.assign(value);  // reuses the string's capacity
}

void PrefsCache::erase(std::string_view key) {
  auto it = map_.find(key);
  // An absent or already erased key queues nothing. One set and erased within the same frame does
  // queue a delete, since the cache does not track whether the backend has the row.
  if (it == map_.end() || !it->second.present) return;
  // Kept as a tombstone until the delete is committed.
  Entry& e = entry_for_write(key);
  e.present = false;
}

void PrefsCache::clear() {
  map_.clear();
  // The queue points into the map's nodes, so both must be emptied together. Values set afterwards
  // queue as usual and are written after the wipe.
  changes_.clear();
  clear_pending_ = true;
}

void PrefsCache::load(std::string_view key, PrefsValue value) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), Entry{}).first;
  // The queued flag is left alone, so a newly loaded row is not written back to where it came
  // from.
  it->second.value = std::move(value);
  it->second.present = true;
}

void PrefsCache::mark_committed() {
  for (const Change& c : changes_) {
    auto it = map_.find(*c.key);
    if (it == map_.end()) continue;
    if (!it->second.present) {
      // This frees the key string that c.key points to, so the pointer must not be used after
      // this; the queue is cleared once the loop ends.
      map_.erase(it);
    } else {
      // Without this reset, entry_for_write would take the entry as still queued and later changes
      // to it would never be committed.
      it->second.queued = false;
    }
  }
  changes_.clear();
  clear_pending_ = false;
}

std::optional<std::string> PrefsCache::get_text(std::string_view key) const {
  const PrefsValue* v = find(key);
  if (!v) return std::nullopt;
  switch (v->kind) {
    case PrefsKind::Int:
      return std::to_string(v->int_value);
    case PrefsKind::Float:
      return float_to_text(v->float_value);
    case PrefsKind::Text:
      return v->text;
  }
  return std::nullopt;
}

void PrefsCache::for_each(const std::function<void(std::string_view, const PrefsValue&)>& f) const {
  for (const auto& [key, entry] : map_)
    if (entry.present) f(key, entry.value);
}

}  // namespace engine
