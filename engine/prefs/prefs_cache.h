// The in-memory side of every preferences backend: typed values by key, plus the rows changed
// since the last successful commit. Reads never touch the backend.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class PrefsKind : unsigned char { Int, Float, Text };

struct PrefsValue {
  PrefsKind kind = PrefsKind::Int;
  int int_value = 0;
  float float_value = 0.f;
  std::string text;
};

class PrefsCache {
 public:
  struct Entry {
    PrefsValue value;
    bool present = false;  // false: deleted, the delete is still to be committed
    bool queued = false;
  };
  struct Change {
    const std::string* key;
    const Entry* entry;  // entry->present false: delete the row
  };

  // Reads. A value of another kind reads as the default, with a logged error.
  int get_int(std::string_view key, int def) const;
  float get_float(std::string_view key, float def) const;
  std::string get_string(std::string_view key, std::string_view def) const;
  bool has(std::string_view key) const;
  const PrefsValue* find(std::string_view key) const;
  // Any kind as text: ints in decimal, floats in the shortest form that reads back.
  std::optional<std::string> get_text(std::string_view key) const;
  std::size_t size() const;
  // Every present value, in no particular order.
  void for_each(const std::function<void(std::string_view key, const PrefsValue& value)>& f) const;

  // Writes: update the map and queue the row.
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);
  void erase(std::string_view key);
  void clear();

  // Values read from the backend at open: not queued.
  void load(std::string_view key, PrefsValue value);

  // What the next commit must write: first wipe everything (after clear()), then the changes
  // in the order they were first made.
  bool has_pending() const { return clear_pending_ || !changes_.empty(); }
  bool clear_pending() const { return clear_pending_; }
  const std::vector<Change>& changes() const { return changes_; }
  // The backend wrote everything pending: forget it. Keeps the queue's capacity.
  void mark_committed();

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

  Entry& entry_for_write(std::string_view key);
  const Entry* live(std::string_view key) const;

  Map map_;
  std::vector<Change> changes_;
  bool clear_pending_ = false;
};

}  // namespace engine
