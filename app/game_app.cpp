#include "app/game_app.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/launch.h"
#include "app/qa_host.h"
#include "app/qa_script.h"
#include "app/view_registry.h"
#include "engine/ads/analytics.h"
#include "engine/ads/simulated_ads.h"
#include "engine/audio/openal_audio.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/loop/frame.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/prefs/backup_shelf.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/open_prefs_store.h"
#include "engine/res/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_components.h"
#include "game/ads/ad_manager.h"
#include "game/data/save_backups.h"
#include "game/ui/audio_mgr.h"

namespace curio {

namespace fs = std::filesystem;

std::string FindContentDir(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("CURIO_CONTENT_DIR"); env && *env) return env;
#ifdef __EMSCRIPTEN__
  return "/content";
#else
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::current_path(ec) : exe.parent_path();
  for (int i = 0; i < 5 && !dir.empty(); ++i) {
    if (fs::is_directory(dir / "content" / "refdata", ec)) return (dir / "content").string();
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return "content";
#endif
}

std::string FindPackedDir() {
#ifdef __EMSCRIPTEN__
  return "";  // packed in place of the JSON
#else
  // The build packs the templates into "packed" beside the program.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  const fs::path dir = exe.parent_path() / "packed";
  return fs::is_directory(dir, ec) ? dir.string() : "";
#endif
}

GameApp::GameApp(const Options& options) : options_(options) {}
GameApp::~GameApp() = default;

void GameApp::start() {
  if (started_) return;
  started_ = true;
  if (!options_.log_file.empty() && !engine::Log::set_file(options_.log_file))
    engine::Log::error("curio: cannot write the log file " + options_.log_file);
  if (options_.seed_given) engine::Random::seed(options_.seed);
  engine::Resources::set_root(FindContentDir(options_.content_dir));
  engine::Resources::set_packed_root(FindPackedDir());

  engine::PrefsOpenOptions prefs;
  prefs.data_dir = options_.data_dir;
  SaveBackups::SetShelf(engine::open_backup_shelf(options_.data_dir));
  if (options_.reset) {
    // A backup of the game --reset leaves, so the settings can bring it back.
    engine::PrefsStore::set_current(engine::open_prefs_store(prefs));
    SaveBackups::TakeBackup("before-reset");
    prefs.reset = true;
  }
  engine::PrefsStore::set_current(engine::open_prefs_store(prefs));
  SaveBackups::TakeDailyBackup();
  if (storePreset_) storePreset_(engine::PrefsStore::current());
#ifndef __EMSCRIPTEN__
  const fs::path data = engine::data_dir(options_.data_dir);
  // The settings' export also leaves the code in a file the player can carry over.
  SaveBackups::SetExportFile((data / "curio-save.txt").string());
  engine::Analytics::set_current(std::make_unique<engine::Analytics>(data / engine::Analytics::kFileName));
#endif
  // The sound device opens once the first frame is on screen (see frame()); a silent stand-in
  // takes the settings' volumes until then.
  engine::AudioDevice::set_current(std::make_unique<engine::NullAudio>());
  auto mode = engine::parse_ad_mode(options_.ads).value_or(engine::AdMode::Ok);
  engine::AdService::set_current(std::make_unique<engine::SimulatedAds>(mode));

  engine::register_scene_components();
  engine::register_ui_components();
  RegisterViewComponents();

  scene_ = std::make_unique<engine::Scene>();
  scene_->make_current();
  InstallViewSteps();
  // The advertising layer starts with the scene: AdManager subscribes and initialises it.
  AdManager::Instance().Init();
  // The launch object: its start-up hook runs now, the rest of the start-up in the first tick.
  scene_->create("Launch").add_component<Launch>();
}

void GameApp::frame() {
  if (!scene_) return;
  const float dt = engine::Time::delta();
  const float unscaled = engine::Time::unscaled_delta();
  // The warehouse, which the start-up's frame went without, before the third frame's input.
  if (frames_ == 2) FinishDeferredViews();
  if (recorder_) recorder_->Frame(unscaled);
  // Launch is the scene's first behaviour: it ticks the camera, the world and the boosts.
  engine::run_frame(scene_.get(), dt, unscaled);
  // The item pictures are one large atlas (about 0.1 s to draw whole): it is read on the second
  // frame, once the first is on screen, and every picture the first frame did not show is drawn
  // over the frames after it, a few a frame, rather than when the player first opens a window
  // that shows it.
  if (++frames_ == 2) {
    engine::Sprites::get("UI/Item", "");
    OpenAudio();
  }
  if (frames_ >= 2 && picturesPending_) picturesPending_ = engine::Sprites::draw_pending(kPicturesPerFrame);
  // The sounds, one a frame from the third on (the music last), off the start-up's frame.
  if (frames_ >= 3 && AudioMgr::HasInstance()) AudioMgr::Instance().RenderNext();
}

// Opening the browser's audio (a Web Audio context) takes longer than building the world, and
// no sound is loaded before the third frame: the device opens on the second, with the volumes
// the settings gave the stand-in meanwhile.
void GameApp::OpenAudio() {
  const engine::AudioDevice& before = engine::AudioDevice::current();
  std::unique_ptr<engine::AudioDevice> device = engine::open_audio_device(options_.headless);
  device->set_effects(before.effects_on(), before.effects_volume());
  device->set_music(before.music_on(), before.music_volume());
  engine::AudioDevice::set_current(std::move(device));
}

void GameApp::quit() {
  if (quitted_ || !started_) return;
  quitted_ = true;
  if (Launch::HasInstance()) Launch::Instance().OnApplicationQuit();
  engine::PrefsStore::current().flush();
  engine::AudioDevice::current().set_paused(true);
  engine::Log::info("curio: quit");
#ifdef __EMSCRIPTEN__
  // An imported or restored save is on disk: the page starts again to load it.
  if (SaveBackups::RestartPending()) emscripten_run_script("location.reload()");
#endif
}

bool GameApp::wants_exit() const { return exit_ || SaveBackups::RestartPending(); }

void GameApp::pause(bool paused) {
  engine::AudioDevice::current().set_paused(paused);
  if (paused) {
    engine::PrefsStore::current().flush();
    return;
  }
  if (!quitted_) return;
  quitted_ = false;
  if (Launch::HasInstance()) Launch::Instance().OnApplicationResume();
  engine::PrefsStore::current().commit();
}

ScriptSession::ScriptSession() = default;
ScriptSession::~ScriptSession() = default;

bool ScriptSession::Open(GameApp& app, float& step) {
  app_ = &app;
  step_ = &step;
  const Options& options = app.options();
  clock_ = std::make_unique<HeadlessClock>(HeadlessClock{engine::UtcClock::now_ms(), 0.0});
  engine::UtcClock::set_fixed_ms(clock_->base_ms);
  if (!options.script.empty()) {
    std::string text, why;
    if (!ReadQaScriptFile(options.script, text, why)) {
      engine::Log::error("curio: " + why);
      return false;
    }
    std::vector<std::string> errors;
    QaScript script = ParseQaScript(text, options.script, errors);
    for (const auto& e : errors) engine::Log::error("qa: " + e);
    if (!errors.empty()) return false;
    host_ = std::make_unique<GameQaHost>(app, step, *clock_);
    if (!script.presets.empty()) {
      app.set_store_preset([presets = script.presets](engine::PrefsStore& store) {
        for (const QaStorePreset& p : presets) {
          switch (p.type) {
            case QaStorePreset::Type::Int:
              store.set_int(p.key, p.intValue);
              break;
            case QaStorePreset::Type::Float:
              store.set_float(p.key, p.floatValue);
              break;
            case QaStorePreset::Type::Text:
              store.set_string(p.key, p.value);
              break;
          }
        }
        store.commit();
        engine::Log::info(fmt::format("qa: the store starts with {} preset values", presets.size()));
      });
    }
    runner_ = std::make_unique<QaRunner>(std::move(script), *host_, step);
  }
  if (!options.record.empty()) {
    recorder_ = std::make_unique<QaRecorder>();
    if (!recorder_->Open(options.record, clock_->base_ms, step)) return false;
    app.set_recorder(recorder_.get());
  }
  return true;
}

bool ScriptSession::Frame() {
  clock_->elapsed_s += *step_;
  engine::UtcClock::set_fixed_ms(clock_->base_ms + std::llround(clock_->elapsed_s * 1000.0));
  if (!runner_) return true;
  // The script starts once the start-up (which runs in the first frame) is over.
  if (!Launch::HasInstance() || !Launch::Instance().initialised()) return true;
  runner_->set_step(*step_);
  return runner_->Frame();
}

int ScriptSession::Finish() {
  if (recorder_) {
    recorder_->Close();
    app_->set_recorder(nullptr);
  }
  if (!runner_) return 0;
  if (runner_->failed()) {
    std::fprintf(stderr, "curio: %s\n", runner_->failure().c_str());
    return 1;
  }
  // The game stopped (a restart, --frames) before the script's end: what never ran passed nothing.
  if (const QaCommand* c = runner_->current()) {
    std::fprintf(stderr, "curio: line %d: the game stopped before this line ran: %s\n", c->line,
                 c->text.c_str());
    return 1;
  }
  engine::Log::info("qa: script passed: " + app_->options().script);
  return 0;
}

int RunHeadless(const Options& options) {
  GameApp app(options);
  engine::HeadlessOptions h;
  h.frames = options.frames;
  h.screen_width = options.width;
  h.screen_height = options.height;
  ScriptSession session;
  if (!session.Open(app, h.step)) return 2;
  h.driver = [&](std::uint64_t) { return session.Frame(); };
  const std::uint64_t frames = engine::run_headless(app, h);
  engine::Log::info(fmt::format("curio: headless run of {} frames", frames));
  return session.Finish();
}

}  // namespace curio
