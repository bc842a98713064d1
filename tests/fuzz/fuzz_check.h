// What the fuzz targets share: a check that names its file and line and aborts, so libFuzzer
// keeps the input that broke it, and a log that stays quiet unless CURIO_FUZZ_LOG is set (to
// see why a reproducer fails).
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace curio_fuzz {

inline void CheckAt(bool ok, const char* file, int line) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: check failed\n", file, line);
  std::abort();
}

inline void QuietLog() { engine::Log::set_stderr(std::getenv("CURIO_FUZZ_LOG") != nullptr); }

}  // namespace curio_fuzz

#define FUZZ_CHECK(ok) curio_fuzz::CheckAt((ok), __FILE__, __LINE__)
