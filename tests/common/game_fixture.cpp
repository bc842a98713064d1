// Where the tests find the shipped content.
#include "tests/common/game_fixture.h"

#include <cstdlib>

namespace curio::testing {

std::string ResolveContentDir(const char* sourceDir) {
  if (const char* env = std::getenv("CURIO_CONTENT_DIR"); env != nullptr && *env != '\0') return env;
  if (sourceDir == nullptr || *sourceDir == '\0') return "content";
  return std::string(sourceDir) + "/content";
}

}  // namespace curio::testing
