// Shared set-up of the HUD and search window tests: the game's rules started on a memory store,
// the shipped HUD, search and shop windows over small item-model templates, the main HUD open,
// and frames that run in the game's order (scene tick, world and boosts, tweens, routines).
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/res/json_values.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_tree.h"
#include "game/economy/boost_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/model_hooks.h"
#include "game/model/world_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/hud_components.h"
#include "game/ui/hud_hand.h"
#include "game/ui/main_window.h"
#include "game/ui/search_window.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {

// Calls fn with every payload of one message kind while alive.
class PayloadProbe {
 public:
  PayloadProbe(SendType kind, std::function<void(Payload)> fn) : kind_(kind), fn_(std::move(fn)) {
    Send::RegisterMsg(kind_, BroadcastCallBack::Of(&fn_));
  }
  ~PayloadProbe() {
    if (Send::HasInstance()) Send::UnregisterMsg(kind_, BroadcastCallBack::Of(&fn_));
  }
  PayloadProbe(const PayloadProbe&) = delete;
  PayloadProbe& operator=(const PayloadProbe&) = delete;

 private:
  SendType kind_;
  std::function<void(Payload)> fn_;
};

class HudTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    log_ = std::make_unique<engine::LogCapture>();
    GameFixtureOptions options;
    InstallGameProcess(options, std::make_unique<engine::MemoryPrefsStore>());
    StartGameModel();
    RegisterHudComponents();
    UseTestContent();
    const std::filesystem::path shipped(GameContentDir());
    for (const char* f : {"ui/Win_MainWindow.json", "ui/Win_SearchWindow.json", "ui/Win_ShopWindow.json",
                          "ui/imgGold.json", "Atlas/Common.json", "Atlas/Icon.json", "Atlas/Window.json",
                          "Atlas/UI.json", "Atlas/Sundries.json"})
      Write(f, ReadFile(shipped / f));
    // Every item picture by name, but tiny and blank: drawing the real ones takes seconds.
    if (std::filesystem::exists(shipped / "Atlas/UI/Item.json")) {
      nlohmann::json atlas = engine::json_values::parse(ReadFile(shipped / "Atlas/UI/Item.json"));
      for (auto& sprite : atlas["sprites"]) {
        sprite["size"] = {4, 4};
        sprite["shapes"] = nlohmann::json::array();
        sprite.erase("border");
      }
      Write("Atlas/UI/Item.json", atlas.dump());
    }
    // The silhouettes of kind 101 (two pieces) only; the shipped ones hold every item's.
    Write("Model/ItemModel.json", R"({"name": "ItemModel", "children": [
        {"name": "Dark", "children": [{"name": "TeaBowl1", "position": [-40, 300, 0]},
                                      {"name": "TeaBowl2", "position": [40, 300, 0]}]},
        {"name": "Light", "children": [{"name": "TeaBowl1"}, {"name": "TeaBowl2"}]}]})");
    Write("Model/CheckItem.json", R"({"name": "CheckItem", "children": [
        {"name": "Light", "children": [{"name": "TeaBowl1"}, {"name": "TeaBowl2"}]}]})");
    ObjectPool::Instance().Init();
    DescMgr::Instance().Init();
    UIRootTwoD::Create();
    Mgr().OpenWindow<MainWindow>();
    hud_ = MainWindow::Instance();
    Frame();
  }
  void TearDown() override {
    log_.reset();
    WindowTest::TearDown();
  }

  // One frame in the game's order (RunGameFrame); pointer events injected before it are seen
  // by this frame.
  void Frame(float dt = 1.f / 60.f) { RunGameFrame(&ui_->scene, dt); }
  void Run(float seconds, float dt = 1.f / 60.f) {
    for (float t = 0.f; t + dt * 0.5f < seconds; t += dt) Frame(dt);
  }
  // Pointer in pixels (y down, as platforms report it), then one frame.
  void PointerDown(float x, float y) {
    engine::Input::inject_down(x, y);
    Frame();
  }
  void PointerMove(float x, float y) {
    engine::Input::inject_move(x, y);
    Frame();
  }
  void PointerUp(float x, float y) {
    engine::Input::inject_move(x, y);
    engine::Input::inject_up(x, y);
    Frame();
  }
  void TapControl(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    const engine::Vec3 p = c->transform().position();
    ui_->tap({p.x, p.y});
  }
  static bool Shown(const engine::Component* c) {
    return c != nullptr && c->game_object().active_in_hierarchy();
  }
  static bool Shown(const engine::Transform* t) {
    return t != nullptr && t->game_object().active_in_hierarchy();
  }

  // The HUD hand points at the control from beside it: off its rect, on the screen, its tip
  // within a hand's width of the rect's edge.
  ::testing::AssertionResult HandBeside(const engine::Transform* control) const {
    if (control == nullptr) return ::testing::AssertionFailure() << "no control";
    const auto* rt = control->game_object().get_component<engine::RectTransform>();
    if (rt == nullptr) return ::testing::AssertionFailure() << "the control has no rect";
    const engine::UiRect local = rt->rect();
    const engine::Vec3 a = control->transform_point(engine::Vec3(local.min, 0.f));
    const engine::Vec3 b = control->transform_point(engine::Vec3(local.max, 0.f));
    const engine::UiRect button{{std::min(a.x, b.x), std::min(a.y, b.y)},
                                {std::max(a.x, b.x), std::max(a.y, b.y)}};
    const engine::Vec3 tip = hud_->guide()->transform().position();
    const bool turned = std::abs(hud_->guide()->transform().local_euler_angles().z) > 90.f;
    const engine::UiRect hand = HudHand::HandRect({{tip.x, tip.y}, turned});
    const engine::UiRect screen = engine::UiScreen::current().rect();
    const float dx = std::max({button.min.x - tip.x, 0.f, tip.x - button.max.x});
    const float dy = std::max({button.min.y - tip.y, 0.f, tip.y - button.max.y});
    if (!hand.intersect(button).empty())
      return ::testing::AssertionFailure()
             << "the hand covers the control at (" << tip.x << ", " << tip.y << ")";
    if (!(hand.intersect(screen) == hand))
      return ::testing::AssertionFailure() << "the hand runs off the screen";
    if (std::hypot(dx, dy) > HudHand::kGap + HudHand::kReachLeft + 1.f)
      return ::testing::AssertionFailure()
             << "the tip is " << std::hypot(dx, dy) << " units from the control";
    return ::testing::AssertionSuccess();
  }

  // The warehouse of map square 0, laid out, its door draggable.
  ItemInfo* EnterWareHouse() {
    Send::SendMsg(SendType::SetWareHouse, {Arg(0)});
    WorldMgr::Instance().CanOpenDoor();
    return WorldMgr::Instance().GetWareHouseItem();
  }

  MainWindow* hud_ = nullptr;
  std::unique_ptr<engine::LogCapture> log_;  // from the start of the set-up
};

}  // namespace curio::testing
