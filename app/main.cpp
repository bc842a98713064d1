// curio: parses the command line, picks the platform and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = curio::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "curio: %s\n%s", error.c_str(), curio::OptionsHelp());
    return 2;
  }
  if (options->help) {
    std::fputs(curio::OptionsHelp(), stdout);
    return 0;
  }
  return curio::RunGame(*options);
}
