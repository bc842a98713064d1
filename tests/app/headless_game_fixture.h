// A whole game, headless, for tests that play it as the app does: its own data dir, a fixed
// clock and seed, adverts that load, a store preset and a screen size; frames of 1/60 s and
// the QA host's view of it. Base is ::testing::Test or a TestWithParam.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_app.h"
#include "app/qa_host.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/prefs/prefs_store.h"
#include "game/frame/singleton.h"

namespace curio {

template <class Base>
class HeadlessGameFixture : public Base {
 protected:
  static constexpr float kStep = 1.f / 60.f;

  // Starts the game on a w x h screen with `preset` in a fresh store under a temp dir named
  // after `name`.
  void StartGame(const std::string& name, int w, int h, std::function<void(engine::PrefsStore&)> preset) {
    dir_ = std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    Options o;
    o.headless = true;
    o.seed = 1;
    o.seed_given = true;
    o.data_dir = dir_.string();
    o.content_dir = CURIO_SOURCE_DIR "/content";
    o.ads = "ok";
    o.width = w;
    o.height = h;
    engine::Time::reset();
    engine::Input::reset();
    engine::UtcClock::set_fixed_ms(1767225600000);
    app_ = std::make_unique<GameApp>(o);
    app_->set_store_preset(std::move(preset));
    engine::Input::set_screen(w, h, 1.f);
    app_->start();
    host_ = std::make_unique<GameQaHost>(*app_, step_, clock_);
  }
  void TearDown() override {
    host_.reset();
    if (app_) app_->quit();
    app_.reset();
    DropAllSingletonsForTests();
    engine::UtcClock::use_system();
    std::filesystem::remove_all(dir_);
  }
  void Run(float seconds) {
    for (float t = 0.f; t + kStep * 0.5f < seconds; t += kStep) engine::headless_frame(*app_, kStep);
  }

  std::filesystem::path dir_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<GameQaHost> host_;
  float step_ = kStep;
  HeadlessClock clock_;
};

}  // namespace curio
