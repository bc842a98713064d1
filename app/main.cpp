// curio: parses the command line, picks the platform and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#ifdef CURIO_HAVE_GL
#include "engine/platform/demo_app.h"
#include "engine/platform/platform.h"
#endif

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
#ifdef CURIO_HAVE_GL
  if (!options->headless) {
    engine::PlatformOptions p;
    p.width = options->width;
    p.height = options->height;
    p.frames = static_cast<int>(options->frames);
    p.screenshot = options->screenshot;
    if (options->demo) {
      auto demo = engine::make_demo_app();
#ifdef __EMSCRIPTEN__
      return engine::run_web(*demo.release(), p);
#else
      return engine::run_desktop(*demo, p);
#endif
    }
#ifdef __EMSCRIPTEN__
    // The page's main loop owns the game from here on; it lives as long as the page.
    return engine::run_web(*new curio::GameApp(*options), p);
#else
    curio::GameApp app(*options);
    return engine::run_desktop(app, p);
#endif
  }
#endif
  if (options->demo) {
    std::fprintf(stderr, "curio: --demo needs a build with the renderer\n");
    return 2;
  }
  if (!options->headless)
    std::fprintf(stderr, "curio: this build has no renderer; running headless\n");
  return curio::RunHeadless(*options);
}
