// Shared set-up of the map, warehouse and car tests: the game's rules started, a fresh scene,
// the scene/UI/map component types, and a throw-away content root with small test templates
// (materials, the smoke, the "UI" button sprites) so the tests do not hang on shipped art.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/res/resources.h"
#include "engine/res/template.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_components.h"
#include "game/model/model_startup.h"
#include "game/model/world_mgr.h"
#include "game/scene/map_components.h"
#include "tests/common/game_fixture.h"

namespace curio::testing {

using nlohmann::json;

inline json Node(std::string name, json children = json::array(), json components = json::array()) {
  json n = {{"name", std::move(name)}};
  if (!components.empty()) n["components"] = std::move(components);
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}

class MapWareTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::register_scene_components();
    engine::register_ui_components();
    RegisterMapWareComponents();
    scene_.make_current();
    UseTestContent();
  }
  void TearDown() override {
    engine::TweenManager::global().kill_all();
    scene_.clear();
    engine::Resources::set_root(GameContentDir());
    GameFixture::TearDown();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // Starts the rules late (options.startModel false), with a change to the tables first.
  template <class Tweak>
  void StartModelWith(Tweak&& tweak) {
    engine::Resources::set_root(GameContentDir());
    LoadModelTables();
    tweak();
    InitModelLogic();
    engine::Resources::set_root(dir_.string());
  }

  // Content the map and warehouse load by name, in a folder of this test's own.
  void UseTestContent() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("curio_mapware_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    Write("Materials/Light.json", R"({"kind": "material", "colour": "#FFFFFF"})");
    Write("Materials/Dark.json", R"({"kind": "material", "colour": "#333333"})");
    Write("Particle/smoke.json", R"({"name": "smoke", "components": [{"type": "ParticleSystem",
        "looping": true, "rate": 30, "lifetime": 0.5, "play_on_awake": false}]})");
    Write("Atlas/UI.json", R"({"sprites": [
        {"name": "anniu", "size": [32, 16], "shapes": [{"type": "rect", "rect": [0, 0, 32, 16], "fill": "#F5A623"}]},
        {"name": "anniu hui", "size": [32, 16], "shapes": [{"type": "rect", "rect": [0, 0, 32, 16], "fill": "#9B9B9B"}]}]})");
    engine::Resources::set_root(dir_.string());
    engine::Sprites::clear();
  }

  void Write(std::string_view file, std::string_view text) const {
    const auto p = dir_ / std::filesystem::path(std::string(file));
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  engine::GameObject& Build(const json& root, const char* name = "test") {
    auto tpl = engine::Template::from_json(name, root);
    EXPECT_TRUE(tpl);
    engine::GameObject* go = engine::instantiate(*tpl);
    EXPECT_NE(go, nullptr);
    return *go;
  }

  // One frame of the game (RunGameFrame) on this scene.
  void Frame(float dt = 1.f / 60.f) { RunGameFrame(&scene_, dt); }
  void Frames(float seconds, float dt = 1.f / 60.f) {
    for (float t = 0.f; t + dt * 0.5f < seconds; t += dt) Frame(dt);
  }

  static WorldInfo& World() { return WorldMgr::Instance().worldInfo(); }

  engine::Scene scene_;
  std::filesystem::path dir_;
};

}  // namespace curio::testing
