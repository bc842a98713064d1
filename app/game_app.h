// The game as the platform loops see it: start-up, one frame in the fixed order, quit.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/app.h"

namespace engine {
class Scene;
}

namespace curio {

class Launch;
class QaRecorder;

class GameApp : public engine::App {
 public:
  explicit GameApp(const Options& options);
  ~GameApp() override;

  // Opens the store, the adverts and analytics, builds the scene and runs the start-up.
  void start() override;
  // UI events -> scene behaviours (Launch first) -> tweens -> routines -> adverts -> commit.
  void frame() override;
  // The quit hook: offline stamp and SaveGame, then the store is flushed. Runs once.
  void quit() override;
  void pause(bool paused) override;
  bool wants_exit() const override { return exit_; }
  void request_exit() { exit_ = true; }

  engine::Scene& scene() { return *scene_; }
  const Options& options() const { return options_; }
  void set_recorder(QaRecorder* recorder) { recorder_ = recorder; }

 private:
  Options options_;
  std::unique_ptr<engine::Scene> scene_;
  QaRecorder* recorder_ = nullptr;
  bool started_ = false;
  bool quitted_ = false;
  bool exit_ = false;
};

// The content folder: --content, else $CURIO_CONTENT_DIR, else the first "content" folder found
// next to the program or above it (a build tree inside the source tree).
std::string FindContentDir(const std::string& option);

// Runs the game headless (QA script and recording included); returns the exit code.
int RunHeadless(const Options& options);

}  // namespace curio
