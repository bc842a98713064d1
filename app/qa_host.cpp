/*
 * Answers a script's questions about the running game by turning a path into an object, and that
 * object into a pixel, a visibility verdict or a tap check. Path queries start in Resolve, which
 * returns null and fills why on failure, and the later checks put their own reason in the same
 * string. Other calls read live values by name, take a screenshot, set the clock or ask the app to
 * exit. Nothing found is cached, so an answer holds only for the scene and screen size at the
 * moment of the call.
 */
#include "app/qa_host.h"

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/qa_tappable.h"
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
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/battle_state.h"
#include "game/scene/repair_drag.h"

namespace curio {
namespace {

// Path lookup where a segment "*" matches any child: the first match in sibling order whose
// object is active in the hierarchy wins (a warehouse piece sits in whichever slot it was laid).
engine::GameObject* FindActive(engine::Transform& from, std::string_view path) {
  // Splits at the first slash: "a/b/c" gives head "a" and rest "b/c". Without a slash the whole
  // path is the head and rest stays empty, which marks the last segment.
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (engine::Transform* c : from.children()) {
    engine::GameObject& o = c->game_object();
    // An inactive child is skipped together with everything below it, even when its name matches.
    if (!o.active_in_hierarchy() || (head != "*" && o.name() != head)) continue;
    if (rest.empty()) return &o;
    if (engine::GameObject* found = FindActive(*c, rest)) return found;
  }
  return nullptr;
}

// Without "*" the engine's own find does the lookup and activity is not checked here, so PixelOf
// and HudRects test it themselves. With "*" only active objects can match.
engine::GameObject* FindPath(engine::Scene& scene, engine::Transform* root, std::string_view path) {
  if (path.find('*') == std::string_view::npos) {
    if (root) {
      engine::Transform* t = root->find(path);
      return t ? &t->game_object() : nullptr;
    }
    return scene.find(path);
  }
  if (root) return FindActive(*root, path);
  // Roots have no parent transform to start FindActive from, so the first segment is matched here,
  // by plain name, and the wildcard applies below the root.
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

// For "ui/MainWindow/Root/Money" the window is "MainWindow" and "Root/Money" is looked up below
// its transform. Other paths start at the scene. The why string is written only when null is
// returned.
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
    // A path that stops at the window, such as "ui/MainWindow", names the window object itself.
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

// Activity is tested first because a path without "*" may have resolved to an inactive object.
// After that AimPixel picks the point or gives the reason.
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

// A path that matches nothing counts as not visible, so expect-hidden also passes for an object
// that does not exist.
bool GameQaHost::Visible(std::string_view path, std::string& why) {
  engine::GameObject* o = Resolve(path, why);
  if (!o) {
    why = "nothing matches: " + why;
    return false;
  }
  return ShowsToPlayer(app_.scene(), *o, ScreenSize(), why);
}

// What a player reads as the HUD: the money, trophy and boost badges, the gear and the
// bottom buttons of the museum and the map, and the search window's target card, magnifiers,
// box and finish button. A target under any of them is hidden or mistaken for it.
constexpr std::string_view kHudPaths[] = {
    "ui/MainWindow/Root/Money",      "ui/MainWindow/Root/Grade",         "ui/MainWindow/Root/Boost",
    "ui/MainWindow/Root/btnSetting", "ui/MainWindow/Root/btnBackToShow", "ui/MainWindow/Root/GO",
    "ui/SearchWindow/Root/TargetBG", "ui/SearchWindow/Root/magnifier",   "ui/SearchWindow/Root/btnAdd",
    "ui/SearchWindow/Root/imgBox",   "ui/SearchWindow/Root/btnFinish",
};

// Entries that do not resolve, are inactive or are not drawn are left out, so an index in the
// result does not correspond to one in kHudPaths.
std::vector<engine::UiRect> GameQaHost::HudRects(const engine::GameObject& o) {
  std::vector<engine::UiRect> rects;
  const engine::Vec2 screen = ScreenSize();
  for (std::string_view path : kHudPaths) {
    std::string why;
    engine::GameObject* hud = Resolve(path, why);
    // Without the relation test, a HUD button checked for tapping would be blocked by its own
    // rect.
    if (!hud || !hud->active_in_hierarchy() || RelatedObjects(*hud, o)) continue;
    auto* canvas = hud->get_component_in_parent<engine::Canvas>();
    if (!canvas || !canvas->is_active_and_enabled() || engine::group_state(*hud).alpha <= 0.01f) continue;
    engine::UiRect r;
    if (UiPixelRect(app_.scene(), *hud, screen, r)) rects.push_back(r);
  }
  return rects;
}

namespace {

// The graphic's alpha and its groups' alpha are multiplied: 0.5 under a group at 0.01 gives 0.005,
// which counts as not drawn.
bool DrawnGraphicTakesPointer(const engine::GameObject& o) {
  auto* g = o.get_component<engine::Graphic>();
  return g && g->enabled() && g->raycast_target() && g->color().a * engine::group_state(o).alpha > 0.01f;
}

}  // namespace

// Never returns null: an object without a RectTransform, or one with no suitable ancestor, comes
// back as itself.
engine::GameObject* GameQaHost::PressedPart(engine::GameObject& o) {
  if (!o.get_component<engine::RectTransform>() || DrawnGraphicTakesPointer(o)) return &o;
  // The nearest drawn ancestor that takes the pointer, within the object's window.
  for (engine::Transform* t = o.transform().parent(); t; t = t->parent()) {
    engine::GameObject& a = t->game_object();
    // The walk ends before the window object is tested, so a full-window background is not
    // mistaken for the pressed card.
    if (a.name().rfind("Win_", 0) == 0 || !a.get_component<engine::RectTransform>()) break;
    if (DrawnGraphicTakesPointer(a)) return &a;
  }
  return &o;
}

// Visibility is judged on the object the path names, but the tap square and the HUD exclusions on
// the part that takes the press. The square itself is dropped; the caller gets the verdict and
// why, which the runner also logs on success.
bool GameQaHost::Tappable(std::string_view path, std::string& why) {
  engine::GameObject* o = Resolve(path, why);
  if (!o) {
    why = "nothing matches: " + why;
    return false;
  }
  const engine::Vec2 screen = ScreenSize();
  if (!ShowsToPlayer(app_.scene(), *o, screen, why)) return false;
  // A picture inside a card that takes the press (a repair tray's piece): the card is what
  // the finger meets.
  engine::GameObject* pressed = PressedPart(*o);
  TapSquare square;
  return LargestTapSquare(app_.scene(), *pressed, screen, HudRects(*pressed), square, why);
}

float GameQaHost::PieceLift() {
  const engine::Vec2 s = ScreenSize();
  return RepairDrag::LiftPixels(s.x, s.y);
}

// Built-in names are tested before saved keys, so a saved key called "gold" cannot be read here.
// An unknown name gives nullopt, which makes an expect fail.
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
  // The hook is tested before it is called because it may be unset. An unset hook and one that
  // returns false both end in the failure below.
  if (TakeScreenshot && TakeScreenshot(file)) return true;
  why = "this build draws nothing (headless); " + file + " not written";
  return false;
}

// The elapsed seconds go back to zero with the new base, or the next sum would be late by the time
// already run: 5 s elapsed would add 5000 ms. The fixed clock is set at once, so later commands in
// the same frame see the new time.
void GameQaHost::SetClockMs(std::int64_t ms) {
  clock_.base_ms = ms;
  clock_.elapsed_s = 0.0;
  engine::UtcClock::set_fixed_ms(ms);
}

void GameQaHost::Quit() { app_.request_exit(); }

}  // namespace curio
