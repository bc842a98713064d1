// The game as the platform loops see it: start-up, one frame in the fixed order, quit.
#pragma once

#include "app/options.h"
#include "engine/core/app.h"

namespace curio {

class GameApp : public engine::App {
 public:
  explicit GameApp(const Options& options) : options_(options) {}
  void start() override;
  void frame() override;
  void quit() override;
  void pause(bool paused) override;
  bool wants_exit() const override { return exit_; }
  void request_exit() { exit_ = true; }

 private:
  Options options_;
  bool started_ = false;
  bool quitted_ = false;
  bool exit_ = false;
};

// Runs the game headless with the options; returns the process exit code.
int RunHeadless(const Options& options);

// Runs on the best platform this build has (window if built with GL, else headless).
int RunGame(const Options& options);

}  // namespace curio
