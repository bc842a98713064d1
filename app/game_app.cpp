#include "app/game_app.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/headless/headless_loop.h"

namespace curio {

void GameApp::start() {
  if (started_) return;
  started_ = true;
  if (options_.seed_given) engine::Random::seed(options_.seed);
  engine::Log::info("curio: start");
}

void GameApp::frame() {}

void GameApp::quit() {
  if (quitted_) return;
  quitted_ = true;
  engine::Log::info("curio: quit");
}

void GameApp::pause(bool) {}

int RunHeadless(const Options& options) {
  GameApp app(options);
  engine::HeadlessOptions h;
  h.frames = options.frames;
  h.screen_width = options.width;
  h.screen_height = options.height;
  engine::run_headless(app, h);
  return 0;
}

int RunGame(const Options& options) { return RunHeadless(options); }

}  // namespace curio
