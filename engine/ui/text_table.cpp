// Process-wide text table and text scale.
#include "engine/ui/text_table.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"

namespace engine {
namespace {

// Holds one set of texts for the whole process, which the static functions reach through state().
// A lookup tries the language's map, then the fallback, and get() falls back to the id itself. The
// generation goes up on each table replacement, actual scale change and reset, so code that keeps
// a resolved text can compare numbers to learn that it is stale.
struct State {
  std::string language;
  TextTable::Map texts;
  TextTable::Map fallback;
  std::unordered_set<std::string> reported;
  float scale = 1.f;
  std::uint64_t generation = 1;
};

State& state() {
  static State s;
  return s;
}

// Heterogeneous lookup without building a std::string per call.
const std::string* lookup(const TextTable::Map& m, std::string_view id) {
  thread_local std::string key;
  key.assign(id.data(), id.size());
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace

void TextTable::set(std::string language, Map texts, Map fallback) {
  State& s = state();
  s.language = std::move(language);
  s.texts = std::move(texts);
  s.fallback = std::move(fallback);
  s.reported.clear();
  ++s.generation;
}

const std::string& TextTable::language() { return state().language; }

const std::string* TextTable::find(std::string_view id) {
  const State& s = state();
  if (const std::string* t = lookup(s.texts, id)) return t;
  return lookup(s.fallback, id);
}

const std::string& TextTable::get(std::string_view id) {
  if (const std::string* t = find(id)) return *t;
  State& s = state();
  // The set owns the id's string and its elements do not move on a rehash, so the returned
  // reference stays valid until set() or reset() clears the set.
  auto [it, fresh] = s.reported.emplace(id);
  if (fresh) Log::error("TextTable: no text \"" + *it + "\" in language \"" + s.language + "\"");
  return *it;
}

std::uint64_t TextTable::generation() { return state().generation; }

void TextTable::set_text_scale(float scale) {
  // NaN would pass through the clamp and then differ from itself, raising the generation on every
  // call.
  if (!std::isfinite(scale)) return;
  scale = std::clamp(scale, kMinScale, kMaxScale);
  State& s = state();
  if (scale == s.scale) return;
  s.scale = scale;
  ++s.generation;
}

float TextTable::text_scale() { return state().scale; }

void TextTable::reset() {
  State& s = state();
  s.language.clear();
  s.texts.clear();
  s.fallback.clear();
  s.reported.clear();
  s.scale = 1.f;
  ++s.generation;
}

}  // namespace engine
