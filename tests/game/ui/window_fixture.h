// Shared set-up of the window tests: a fresh scene and screen, the window layer's component
// types, a throw-away content root with small probe windows, and frame stepping.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/res/resources.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_event_system.h"
#include "game/data/text_mgr.h"
#include "game/frame/singleton.h"
#include "game/ui/base_window.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_components.h"
#include "game/ui/window_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/game_frame.h"
#include "tests/common/process_reset.h"
#include "tests/engine/ui/ui_fixture.h"

namespace curio::testing {

// Every hook of every probe window, as "Name.Hook".
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// A window that records its hooks; its class name is whatever it was registered as.
class ProbeWindow : public BaseWindow {
 public:
  explicit ProbeWindow(std::string name) : name_(std::move(name)) {}
  const char* type_name() const override { return name_.c_str(); }
  void InitCtrl() override { Note("InitCtrl"); }
  void OnPreOpen() override { Note("OnPreOpen"); }
  void InitMsg() override { Note("InitMsg"); }
  void OnOpen() override { Note("OnOpen"); }
  void ClearMsg() override { Note("ClearMsg"); }
  void OnPreClose() override { Note("OnPreClose"); }
  void OnClose() override {
    Note("OnClose");
    BaseWindow::OnClose();
  }

 private:
  void Note(const char* hook) { HookLog().push_back(name_ + "." + hook); }
  std::string name_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessForTests();
    engine::register_scene_components();
    RegisterWindowComponents();
    HookLog().clear();
    engine::Resources::set_root(GameContentDir());
    TextMgr::Instance().UseLanguage("en");
    ui_ = std::make_unique<engine::test::UiScene>();
  }
  void TearDown() override {
    ResetProcessForTests();
    ui_.reset();
    engine::Resources::set_root(GameContentDir());
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }

  // A content root of its own with the shipped UI root, mask and close catcher.
  void UseTestContent() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("curio_ui_content_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "ui");
    const std::filesystem::path shipped(GameContentDir());
    for (const char* f : {"ui/UIRoot.json", "ui/WindowMask.json", "ui/WindowClose.json"})
      Write(f, ReadFile(shipped / f));
    engine::Resources::set_root(dir_.string());
    engine::Sprites::clear();
  }
  void UseShippedContent() {
    engine::Resources::set_root(GameContentDir());
    engine::Sprites::clear();
  }

  void Write(std::string_view file, std::string_view text) const {
    const auto p = dir_ / std::filesystem::path(std::string(file));
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  // A probe window "name" with the given WindowInfo fields (JSON object members) and a
  // 300 x 300 panel "Root/BG" in the middle of the screen.
  void AddProbe(const std::string& name, const std::string& info = "") {
    engine::ComponentRegistry::add(
        name, [name] { return std::unique_ptr<engine::Component>(new ProbeWindow(name)); });
    Write("ui/Win_" + name + ".json", R"({"name": "Win_)" + name + R"(", "components": [
        {"type": "RectTransform", "stretch": [0, 0, 0, 0]},
        {"type": "WindowInfo")" + (info.empty() ? "" : ", " + info) +
                                          R"(}, {"type": ")" + name + R"("}],
      "children": [{"name": "Root", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]}],
        "children": [{"name": "BG", "components": [{"type": "RectTransform", "size": [300, 300]},
                                                   {"type": "Image", "color": "#FFFFFF"}]}]}]})");
  }

  static WindowMgr& Mgr() { return WindowMgr::Instance(); }

  // Frames of the game (RunGameFrame) on the window scene; the rules are not started, so
  // nothing ticks in Launch's place.
  void Step(float seconds, float dt = 1.f / 60.f) {
    for (float t = 0.f; t + dt * 0.5f < seconds; t += dt) RunGameFrame(&ui_->scene, dt, nullptr);
  }
  void Tap(engine::Vec2 units) { ui_->tap(units); }

  std::unique_ptr<engine::test::UiScene> ui_;
  std::filesystem::path dir_;
};

}  // namespace curio::testing
