// Design events: logged, kept in a short recent list, and appended to analytics.jsonl.
#include "engine/ads/analytics.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {

Analytics::Analytics(const std::filesystem::path& file) : path_(file.string()) {
  // Append mode keeps the events of earlier runs.
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) report_write_failure("cannot open");
}

Analytics::~Analytics() {
  if (file_) std::fclose(file_);
}

// The flag is set on the first failure and never cleared, so one error is logged and design_event
// skips the file from then on. Call it straight after the failing call, while errno still holds
// the cause.
void Analytics::report_write_failure(const char* what) {
  if (write_failed_) return;
  write_failed_ = true;
  Log::error(fmt::format("analytics: {} {} ({}); events are only logged from now on", what, path_,
                         std::strerror(errno)));
}

void Analytics::design_event(std::string_view id) {
  Log::info(fmt::format("analytics: {}", id));
  // Dropping the oldest before adding keeps the list at 256 at most: event 257 pushes out event 1.
  if (recent_.size() == kRecent) recent_.pop_front();
  recent_.emplace_back(id);

  if (!file_ || write_failed_) return;
  // dump() escapes quotes, control characters and invalid UTF-8 (replaced, never thrown).
  const std::string event =
      nlohmann::json(std::string(id)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The dumped id already carries its quotes, so the format adds none around it.
  line_ = fmt::format("{{\"t\":{},\"event\":{}}}\n", UtcClock::now_ms(), event);
  // Flushed after each line, so an event has left the stdio buffer before the call returns.
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() || std::fflush(file_) != 0)
    report_write_failure("cannot write");
}

namespace {

std::unique_ptr<Analytics>& slot() {
  static std::unique_ptr<Analytics> analytics = std::make_unique<Analytics>();
  return analytics;
}

}  // namespace

Analytics& Analytics::current() { return *slot(); }

// The old object is destroyed here, which closes its file; null goes back to log-only.
void Analytics::set_current(std::unique_ptr<Analytics> analytics) {
  slot() = analytics ? std::move(analytics) : std::make_unique<Analytics>();
}

}  // namespace engine
