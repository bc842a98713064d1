// The game as the platform loops see it: start-up, one frame in the fixed order, quit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/app.h"

namespace engine {
class PrefsStore;
class Scene;
}  // namespace engine

namespace curio {

class Launch;
class QaRecorder;

class GameApp : public engine::App {
 public:
  explicit GameApp(const Options& options);
  ~GameApp() override;

  // Opens the store, the adverts and analytics, builds the scene and runs the start-up.
  void start() override;
  // engine::run_frame (UI events -> scene behaviours, Launch first -> tweens -> routines ->
  // adverts -> commit), then the item atlas warm-up.
  void frame() override;
  // The quit hook: offline stamp and SaveGame, then the store is flushed. Runs once per
  // hide: a second call before the game comes back (pause(false)) does nothing.
  void quit() override;
  // Background: the frame's writes are made durable. Back after a quit (a browser tab shown
  // again): the time away counts once, as at a start, and the next hide quits again.
  void pause(bool paused) override;
  // Also after an import or restore: the game starts again to load the new save.
  bool wants_exit() const override;
  void request_exit() { exit_ = true; }

  engine::Scene& scene() { return *scene_; }
  const Options& options() const { return options_; }
  void set_recorder(QaRecorder* recorder) { recorder_ = recorder; }
  // Runs on the store right after start() opened it, before the game reads a value.
  void set_store_preset(std::function<void(engine::PrefsStore&)> preset) { storePreset_ = std::move(preset); }

 private:
  void OpenAudio();

  Options options_;
  std::unique_ptr<engine::Scene> scene_;
  QaRecorder* recorder_ = nullptr;
  std::function<void(engine::PrefsStore&)> storePreset_;
  std::uint64_t frames_ = 0;
  // Atlas pictures drawn a frame after the first (about a millisecond in the browser).
  static constexpr int kPicturesPerFrame = 4;
  bool picturesPending_ = true;
  bool started_ = false;
  bool quitted_ = false;
  bool exit_ = false;
};

// The content folder: --content, else $CURIO_CONTENT_DIR, else the first "content" folder found
// next to the program or above it (a build tree inside the source tree).
std::string FindContentDir(const std::string& option);
// The packed templates the build made beside the program ("" when there are none).
std::string FindPackedDir();

class GameQaHost;
class QaRunner;
struct HeadlessClock;

// A QA script and/or a recording attached to a run (--script, --record), with the exact clock
// they need: it starts at the real time (or where the script sets it) and runs with the
// frames, so the same seed and inputs give the same run.
class ScriptSession {
 public:
  ScriptSession();
  ~ScriptSession();
  // False, with the error logged, when the script cannot be read or parsed or the recording
  // cannot be written. step is the run's frame step, which the script may change.
  bool Open(GameApp& app, float& step);
  // The per-frame driver: advances the clock and injects the script's input.
  bool Frame();
  // Closes the recording; the exit code of the run (1 when the script failed).
  int Finish();

 private:
  GameApp* app_ = nullptr;
  float* step_ = nullptr;
  std::unique_ptr<HeadlessClock> clock_;
  std::unique_ptr<GameQaHost> host_;
  std::unique_ptr<QaRunner> runner_;
  std::unique_ptr<QaRecorder> recorder_;
};

// Runs the game headless (QA script and recording included); returns the exit code.
int RunHeadless(const Options& options);

}  // namespace curio
