// Resolving and creating the desktop data dir.
#include "engine/prefs/data_dir.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Picks the data folder from the first source that gives one: the override, an absolute
// XDG_DATA_HOME, the home directory, then a folder relative to the working directory. An unset
// variable becomes an empty string, so unset and empty are treated alike. Whichever source wins,
// the folder is created before it is returned.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

fs::path home_dir() {
  std::string home = env("HOME");
  if (home.empty()) {
    // The user database answers when HOME is unset or empty; without an entry there the result
    // stays empty and data_dir moves on.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  return home;
}

}  // namespace

fs::path data_dir(std::string_view override_dir) {
  fs::path dir;
  if (!override_dir.empty()) {
    dir = fs::path(override_dir);
  } else if (const fs::path xdg = env("XDG_DATA_HOME"); xdg.is_absolute()) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    dir = xdg / "curio";
  } else if (const fs::path home = home_dir(); !home.empty()) {
    dir = home / ".local" / "share" / "curio";
  } else {
    dir = fs::path("curio-data");
    Log::warning("prefs: no home directory; keeping saved state in ./curio-data");
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The short circuit matters: is_directory would overwrite ec and lose the reason the creation
  // failed.
  if (ec || !fs::is_directory(dir, ec))
    Log::error(fmt::format("prefs: cannot create the data dir {} ({})", dir.string(),
                           ec ? ec.message() : "not a directory"));
  return dir;
}

}  // namespace engine
