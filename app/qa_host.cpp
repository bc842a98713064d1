#include "app/qa_host.h"

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/qa_visibility.h"
#include "app/view_registry.h"
#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/battle_state.h"

namespace curio {
namespace {

// Path lookup where a segment "*" matches any child: the first match in sibling order whose
// object is active in the hierarchy wins (a warehouse piece sits in whichever slot it was laid).
engine::GameObject* FindActive(engine::Transform& from, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (engine::Transform* c : from.children()) {
    engine::GameObject& o = c->game_object();
    if (!o.active_in_hierarchy() || (head != "*" && o.name() != head)) continue;
    if (rest.empty()) return &o;
    if (engine::GameObject* found = FindActive(*c, rest)) return found;
  }
  return nullptr;
}

engine::GameObject* FindPath(engine::Scene& scene, engine::Transform* root, std::string_view path) {
  if (path.find('*') == std::string_view::npos) {
    if (root) {
      engine::Transform* t = root->find(path);
      return t ? &t->game_object() : nullptr;
    }
    return scene.find(path);
  }
  if (root) return FindActive(*root, path);
  const auto slash = path.find('/');
  for (engine::Transform* r : scene.roots()) {
    engine::GameObject& o = r->game_object();
    if (o.name() != path.substr(0, slash) || !o.active_in_hierarchy()) continue;
    if (slash == std::string_view::npos) return &o;
    if (engine::GameObject* found = FindActive(*r, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* GameQaHost::Resolve(std::string_view path, std::string& why) {
  engine::Scene& scene = app_.scene();
  engine::GameObject* o = nullptr;
  if (path.rfind("ui/", 0) == 0) {
    std::string_view rest = path.substr(3);
    const auto slash = rest.find('/');
    const std::string window(rest.substr(0, slash));
    engine::GameObject* win = FindWindowObject(window);
    if (!win) {
      why = "no window " + window;
      return nullptr;
    }
    o = slash == std::string_view::npos ? win : FindPath(scene, &win->transform(), rest.substr(slash + 1));
  } else {
    o = FindPath(scene, nullptr, path);
  }
  if (!o) why = "no such object";
  return o;
}

std::optional<engine::Vec2> GameQaHost::TargetPixel(std::string_view path, std::string& why) {
  engine::GameObject* o = Resolve(path, why);
  if (!o) return std::nullopt;
  return PixelOf(*o, why);
}

std::optional<engine::Vec2> GameQaHost::PixelOf(engine::GameObject& obj, std::string& why) {
  engine::Scene& scene = app_.scene();
  engine::GameObject* o = &obj;
  if (!o->active_in_hierarchy()) {
    why = "it is hidden";
    return std::nullopt;
  }
  engine::Vec2 px;
  if (!AimPixel(scene, *o, px, why)) return std::nullopt;
  return px;
}

engine::Vec2 GameQaHost::ScreenSize() {
  return {static_cast<float>(engine::Input::screen_width()),
          static_cast<float>(engine::Input::screen_height())};
}

bool GameQaHost::Visible(std::string_view path, std::string& why) {
  engine::GameObject* o = Resolve(path, why);
  if (!o) {
    why = "nothing matches: " + why;
    return false;
  }
  return ShowsToPlayer(app_.scene(), *o, ScreenSize(), why);
}

std::optional<std::string> GameQaHost::Value(std::string_view key) {
  // Seconds of game time since the start: a driver on real time waits by it.
  if (key == "time") return fmt::format("{:.3f}", engine::Time::since_start());
  if (key == "gold") return fmt::format("{}", CurrencyMgr::Instance().Gold());
  if (key == "grade") return fmt::format("{}", GradeMgr::Instance().CurGrade());
  if (key == "guide") return fmt::format("{}", BattleMgr::Instance().GuideIndex());
  if (key == "mode") return std::string(BattleStateName(BattleMgr::Instance().State()));
  if (key == "windows") return OpenWindowNames();
  // Effects started so far (a driver checks that a tap was heard).
  if (key == "sounds") return fmt::format("{}", engine::AudioDevice::current().total_plays());
  if (auto v = engine::PrefsStore::current().get_text(key)) return v;
  return std::nullopt;
}

bool GameQaHost::Screenshot(const std::string& file, std::string& why) {
  if (TakeScreenshot && TakeScreenshot(file)) return true;
  why = "this build draws nothing (headless); " + file + " not written";
  return false;
}

void GameQaHost::SetClockMs(std::int64_t ms) {
  clock_.base_ms = ms;
  clock_.elapsed_s = 0.0;
  engine::UtcClock::set_fixed_ms(ms);
}

void GameQaHost::Quit() { app_.request_exit(); }

}  // namespace curio
