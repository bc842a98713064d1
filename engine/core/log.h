// Process-wide log: information, warning and error lines to stderr, an optional file and any
// live in-memory captures (tests read those).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Appends every line to the file at path (empty path closes it). Returns false when the
  // file cannot be opened; logging to the other sinks goes on.
  static bool set_file(const std::string& path);
  static void set_stderr(bool enabled);
  static bool stderr_enabled();
};

// Collects every line logged while it is alive. Captures nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some line contains text.
  bool contains(std::string_view text) const;
  bool contains(LogLevel level, std::string_view text) const;
  std::size_t count(LogLevel level) const;
  void clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

const char* to_string(LogLevel level);

}  // namespace engine
