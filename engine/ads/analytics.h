// The analytics layer: every design event is logged and appended as one JSON line
// {"t":<unix ms>,"event":"..."} to analytics.jsonl in the data dir.
#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Analytics {
 public:
  // Events go to the log (and the recent list) only.
  Analytics() = default;
  // Also appends them to file (opened once, here). A file that cannot be opened or written
  // is reported once as an error; events go on being logged.
  explicit Analytics(const std::filesystem::path& file);
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void design_event(std::string_view id);

  // The last events reported, oldest first (at most kRecent), for tests and QA checks.
  static constexpr std::size_t kRecent = 256;
  const std::deque<std::string>& recent() const { return recent_; }
  void clear_recent() { recent_.clear(); }
  // False once a write to the file failed (or it never opened).
  bool file_ok() const { return file_ != nullptr && !write_failed_; }

  // The process-wide analytics layer; log-only until a platform installs one with a file.
  static Analytics& current();
  static void set_current(std::unique_ptr<Analytics> analytics);

  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  void report_write_failure(const char* what);

  std::FILE* file_ = nullptr;
  std::string path_;
  bool write_failed_ = false;
  std::deque<std::string> recent_;
  std::string line_;  // reused for each JSON line
};

}  // namespace engine
