// Log sinks. Main-thread use is the rule; a mutex keeps a worker thread's line whole.
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct Sinks {
  std::mutex mutex;
  bool to_stderr = true;
  std::FILE* file = nullptr;
  std::vector<LogCapture*> captures;
};

Sinks& sinks() {
  static Sinks s;
  return s;
}

#ifdef __EMSCRIPTEN__
// Straight to the page's error printer (which keeps the level apart): the C library's stderr
// hands the browser's console one character at a time. Until the world's first frame, info lines
// wait for the end of the task and go as one message (the start-up logs a few dozen, each a round
// trip to a console that is watched); a warning or an error goes at once, after the lines before
// it, and so does every line once the game runs.
EM_JS(void, curio_log_line, (const char* text, int len, int info), {
  var line = UTF8ToString(text, len);
  var print = function(s) {
    if (Module['printErr'])
      Module['printErr'](s);
    else
      console.log(s);
  };
  var log = Module['curioLog'] || (Module['curioLog'] = {lines : [], flush : null});
  if (!log.flush) {
    log.flush = function() {
      log.scheduled = false;
      if (log.lines.length) print(log.lines.join('\n'));
      log.lines = [];
    };
  }
  if (!info || Module['worldFrameMs']) {
    log.flush();
    print(line);
    return;
  }
  log.lines.push(line);
  if (!log.scheduled) {
    log.scheduled = true;
    setTimeout(log.flush, 0);
  }
});
#endif

}  // namespace

const char* to_string(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  Sinks& s = sinks();
  std::lock_guard lock(s.mutex);
  const int len = static_cast<int>(text.size());
#ifdef __EMSCRIPTEN__
  if (s.to_stderr) {
    std::string line = std::string("[") + to_string(level) + "] ";
    line.append(text);
    curio_log_line(line.data(), static_cast<int>(line.size()), level == LogLevel::Info ? 1 : 0);
  }
#else
  if (s.to_stderr) std::fprintf(stderr, "[%s] %.*s\n", to_string(level), len, text.data());
#endif
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", to_string(level), len, text.data());
    std::fflush(s.file);
  }
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

bool Log::set_file(const std::string& path) {
  Sinks& s = sinks();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::set_stderr(bool enabled) {
  std::lock_guard lock(sinks().mutex);
  sinks().to_stderr = enabled;
}

bool Log::stderr_enabled() {
  std::lock_guard lock(sinks().mutex);
  return sinks().to_stderr;
}

LogCapture::LogCapture() {
  std::lock_guard lock(sinks().mutex);
  sinks().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(sinks().mutex);
  auto& c = sinks().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
