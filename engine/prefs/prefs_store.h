// The preferences store: int, float and text values by key. Values are written through to an
// in-memory map at once and to the backend as one transaction per frame (commit), and at once
// on quit or pause (flush).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PrefsValue;

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  virtual int get_int(std::string_view key, int def = 0) const = 0;
  virtual float get_float(std::string_view key, float def = 0.f) const = 0;
  virtual std::string get_string(std::string_view key, std::string_view def = {}) const = 0;
  virtual bool has(std::string_view key) const = 0;
  // The value of any kind as text (ints and floats in decimal), nothing when absent. For
  // tools such as QA scripts that do not know a key's kind.
  virtual std::optional<std::string> get_text(std::string_view key) const {
    (void)key;
    return std::nullopt;
  }

  // Every stored value (the whole saved state, for export and backups). Nothing by default.
  virtual void for_each(const std::function<void(std::string_view key, const PrefsValue& value)>& f) const {
    (void)f;
  }

  virtual void set_int(std::string_view key, int value) = 0;
  virtual void set_float(std::string_view key, float value) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;
  virtual void delete_key(std::string_view key) = 0;
  virtual void delete_all() = 0;

  // End of frame: write what this frame changed in one transaction. A failed write is logged
  // and kept for the next commit.
  virtual void commit() = 0;
  // Quit or background: commit now and make it durable.
  virtual void flush() = 0;

  // The process-wide store the game uses. A memory store until a platform installs another.
  static PrefsStore& current();
  static void set_current(std::unique_ptr<PrefsStore> store);
};

}  // namespace engine
