// curio: parses the command line, picks the platform and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "app/save_commands.h"
#include "app/view_registry.h"
#include "game/data/save_backups.h"
#ifdef CURIO_HAVE_GL
#include "engine/platform/demo_app.h"
#include "engine/platform/platform.h"
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "app/qa_host.h"

namespace {
curio::GameApp* g_web_app = nullptr;
}

// The browser test asks the running game what a QA script would: "target PATH" answers the
// pointer position "x y" of an object (CSS pixels of the canvas), "value KEY" a live value or
// saved key, "tappable PATH" "ok" or why a finger cannot tap it (as expect-tappable). An empty
// answer means nothing was found.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curio_qa(const char* command) {
  static std::string answer;
  static float step = 1.f / 60.f;
  static curio::HeadlessClock clock;
  answer.clear();
  if (!g_web_app || !command) return answer.c_str();
  curio::GameQaHost host(*g_web_app, step, clock);
  const std::string c(command);
  if (c.rfind("target ", 0) == 0) {
    std::string why;
    if (auto p = host.TargetPixel(c.substr(7), why))
      answer = std::to_string(p->x) + " " + std::to_string(p->y);
  } else if (c.rfind("value ", 0) == 0) {
    answer = host.Value(c.substr(6)).value_or("");
  } else if (c.rfind("tappable ", 0) == 0) {
    std::string why;
    answer = host.Tappable(c.substr(9), why) ? "ok" : why;
  }
  return answer.c_str();
}
#endif

#if defined(CURIO_HAVE_GL) && !defined(__EMSCRIPTEN__)
#include <unistd.h>

namespace {
// An imported or restored save is on disk: the game starts again, as the player left it but for
// --reset, which would throw the new save away.
void RestartWithoutReset(const std::vector<std::string>& args, const char* self) {
  std::vector<std::string> kept{self};
  for (const std::string& a : args)
    if (a != "--reset") kept.push_back(a);
  std::vector<char*> argv;
  argv.reserve(kept.size() + 1);
  for (std::string& a : kept) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  ::execv("/proc/self/exe", argv.data());
  std::fprintf(stderr, "curio: start the game again to play the loaded save\n");
}
}  // namespace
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
#ifndef CURIO_HAVE_GL
  if (!options->screenshot.empty()) {
    std::fprintf(stderr, "curio: --screenshot needs a window, and this build has no renderer\n");
    return 2;
  }
#endif
#ifndef __EMSCRIPTEN__
  if (!options->export_file.empty()) return curio::RunExport(*options);
  if (!options->import_file.empty()) return curio::RunImport(*options);
  if (!curio::CheckOptions(*options, curio::FindContentDir(options->content_dir), error)) {
    std::fprintf(stderr, "curio: %s\n", error.c_str());
    return 2;
  }
#endif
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
    g_web_app = new curio::GameApp(*options);
    return engine::run_web(*g_web_app, p);
#else
    curio::GameApp app(*options);
    curio::TakeScreenshot = [](const std::string& file) { return engine::request_screenshot(file); };
    if (options->script.empty() && options->record.empty()) {
      const int rc = engine::run_desktop(app, p);
      if (curio::SaveBackups::RestartPending()) RestartWithoutReset(args, argv[0]);
      return rc;
    }
    // Scripted or recorded play runs at the headless step so that it replays exactly.
    float step = 1.f / 60.f;
    curio::ScriptSession session;
    if (!session.Open(app, step)) return 2;
    p.fixed_step = step;
    p.driver = [&](std::uint64_t) {
      const bool go_on = session.Frame();
      p.fixed_step = step;
      return go_on;
    };
    const int rc = engine::run_desktop(app, p);
    const int script_rc = session.Finish();
    return rc != 0 ? rc : script_rc;
#endif
  }
#endif
  if (options->demo) {
    std::fprintf(stderr, "curio: --demo needs a build with the renderer\n");
    return 2;
  }
  if (!options->headless) std::fprintf(stderr, "curio: this build has no renderer; running headless\n");
  return curio::RunHeadless(*options);
}
