// Free play after the tutorial: every tagged object of the museum, tapped as a player would,
// leads somewhere with a way back, and the way back (a window's close button, the map's
// museum button, the sell counter's close button) really returns to the museum with only the
// HUD open. The sell room, the ticket line, a repair table and every room are among them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_app.h"
#include "app/launch.h"
#include "app/qa_host.h"
#include "app/view_registry.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/frame/singleton.h"
#include "game/model/battle_mgr.h"
#include "game/model/battle_state.h"
#include "game/scene/camera_mgr.h"
#include "game/ui/window_mgr.h"
#include "tests/app/headless_game_fixture.h"

using namespace curio;
namespace fs = std::filesystem;

namespace {

class WayBack : public HeadlessGameFixture<::testing::Test> {
 protected:
  void SetUp() override {
    // After the tutorial: a room with the tea bowl on show, a vase's piece found (its repair
    // table stands in the museum), junk to sell, gold to spend, square 0 open on the map.
    StartGame("curio_way_back", 450, 800, [](engine::PrefsStore& s) {
      s.set_int("GUIDE_INDEX", 16);
      s.set_int("GUIDE_SHOP", 1);
      s.set_string("Gold", "20000");
      s.set_int("IS_UNLOCK_TeaBowl", 1);
      s.set_int("ITEM_SHOWING_LEVEL_TeaBowl", 1);
      s.set_int("AREA_UNLOCK_101", 1);
      s.set_int("AREA_MAP_UNLOCK_101", 1);
      s.set_string("AREA_SHOW_DATA_101", "101/0/0/0/0");
      s.set_string("PIECE_COUNT_DATA_CeladonVase", "1/0");
      s.set_int("ITEM_CAN_SHOWTABLE_CeladonVase", 1);
      s.set_int("SUNDURIES_COUNT_RustyKey", 2);
      s.set_string("MAP_SEARCH_TIMES", "1/0/0/0/0");
    });
    Run(2.f);
    ASSERT_TRUE(Launch::HasInstance() && Launch::Instance().initialised());
  }

  bool TapAt(engine::Vec2 p) {
    if (p.x < 0 || p.y < 0 || p.x >= 450 || p.y >= 800) return false;
    engine::Input::inject_move(p.x, p.y);
    engine::Input::inject_down(p.x, p.y);
    engine::headless_frame(*app_, kStep);
    engine::Input::inject_up(p.x, p.y);
    engine::headless_frame(*app_, kStep);
    return true;
  }
  // The point of the object's collider (a grid over its box) that the main camera shows
  // nearest the middle of the screen, in pixels (y down): where a player would tap it.
  static std::optional<engine::Vec2> Seen(const engine::GameObject& g) {
    engine::Camera* cam = CameraMgr::Instance().m_camera();
    if (cam == nullptr) return std::nullopt;
    const auto* box = g.get_component<engine::BoxCollider>();
    const engine::Vec3 c = box ? box->centre : engine::Vec3(0.f);
    const engine::Vec3 h = box ? box->size * 0.5f : engine::Vec3(0.f);
    std::optional<engine::Vec2> best;
    float bestD = 0.f;
    for (int i = 0; i <= 4; ++i)
      for (int k = 0; k <= 4; ++k) {
        const engine::Vec3 local = c + engine::Vec3(h.x * (static_cast<float>(i) / 2.f - 1.f) * 0.9f, h.y,
                                                    h.z * (static_cast<float>(k) / 2.f - 1.f) * 0.9f);
        const engine::Vec3 s = cam->world_to_screen_point(g.transform().transform_point(local), 450.f, 800.f);
        const engine::Vec2 p(s.x, s.y);  // pixels, y down
        // Only where a press reaches this object (nothing else stands in front of it there).
        if (p.x >= 0 && p.x < 450 && p.y >= 0 && p.y < 800) {
          const auto hit = engine::Physics::raycast(cam->screen_point_to_ray(p, 450.f, 800.f),
                                                    engine::Physics::kInfinity, engine::Layers::kAll);
          if (!hit || hit->object != &g) continue;
        }
        const float d = std::abs(p.x - 225.f) / 225.f + std::abs(p.y - 410.f) / 400.f;
        if (!best || d < bestD) best = p, bestD = d;
      }
    return best;
  }
  // A pixel whose press hits no tagged object, from which a drag by d stays on screen, clear
  // of the HUD's top badges and bottom buttons.
  static engine::Vec2 FreeSpot(engine::Vec2 d) {
    engine::Camera* cam = CameraMgr::Instance().m_camera();
    for (float y = 180.f; y <= 620.f; y += 20.f)
      for (float x = 30.f; x <= 420.f; x += 20.f) {
        const engine::Vec2 end(x + d.x, y + d.y);
        if (end.x < 20.f || end.x > 430.f || end.y < 160.f || end.y > 630.f) continue;
        const auto hit = engine::Physics::raycast(cam->screen_point_to_ray({x, y}, 450.f, 800.f),
                                                  engine::Physics::kInfinity, engine::Layers::kAll);
        if (!hit || hit->object->tag() == "Untagged" || hit->object->tag().empty()) return {x, y};
      }
    return {225.f - d.x / 2, 410.f - d.y / 2};
  }
  // Drags the museum view, as a finger would, until the object is well inside the screen.
  bool PanTo(const engine::GameObject& g) {
    // The rig pans in world x and z, which the turned camera shows diagonally: a drag that
    // took the object further away on an axis is turned round on that axis next time.
    engine::Vec2 sign(1.f, 1.f);
    std::optional<engine::Vec2> last;
    for (int i = 0; i < 24; ++i) {
      auto p = Seen(g);
      if (!p) return false;
      if (p->x > 60 && p->x < 390 && p->y > 220 && p->y < 600) return true;
      if (last) {
        // No nearer by a few pixels (further, or stopped at a pan bound): the other way.
        if (std::abs(p->x - 225.f) > std::abs(last->x - 225.f) - 4.f && std::abs(p->x - 225.f) > 165.f)
          sign.x = -sign.x;
        if (std::abs(p->y - 410.f) > std::abs(last->y - 410.f) - 4.f && std::abs(p->y - 410.f) > 190.f)
          sign.y = -sign.y;
      }
      last = p;
      const engine::Vec2 d(sign.x * std::clamp(225.f - p->x, -160.f, 160.f),
                           sign.y * std::clamp(410.f - p->y, -200.f, 200.f));
      // A press on a tagged object is a tap on it: start the drag on nothing tagged.
      const engine::Vec2 from = FreeSpot(d);
      engine::Input::inject_move(from.x, from.y);
      engine::Input::inject_down(from.x, from.y);
      engine::headless_frame(*app_, kStep);
      for (int k = 1; k <= 12; ++k) {
        const engine::Vec2 at = from + d * (static_cast<float>(k) / 12.f);
        engine::Input::inject_move(at.x, at.y);
        engine::headless_frame(*app_, kStep);
      }
      engine::Input::inject_up(from.x + d.x, from.y + d.y);
      engine::headless_frame(*app_, kStep);
      Run(0.8f);
    }
    return false;
  }
  bool Tap(const std::string& path) {
    std::string why;
    auto p = host_->TargetPixel(path, why);
    return p && TapAt(*p);
  }
  static BattleState Mode() { return BattleMgr::Instance().State(); }
  // Only the HUD (and the tutorial dialog) open.
  static bool OnlyHud() {
    for (const auto& n : WindowMgr::Instance().openList())
      if (n != "MainWindow" && n != "DialogWindow") return false;
    return true;
  }
  static engine::GameObject* FindActiveNamed(engine::Transform& t, std::string_view name) {
    if (!t.game_object().active_self()) return nullptr;
    if (t.game_object().name() == name) return &t.game_object();
    for (std::size_t i = 0; i < t.child_count(); ++i)
      if (engine::GameObject* g = FindActiveNamed(*t.child(i), name)) return g;
    return nullptr;
  }
  // The exit a player would use from where the game is now; false when there is none.
  bool TakeWayBack(std::string& how) {
    for (const auto& n : WindowMgr::Instance().openList()) {
      if (n == "MainWindow" || n == "DialogWindow") continue;
      engine::GameObject* win = FindWindowObject(n);
      engine::GameObject* close = win ? FindActiveNamed(win->transform(), "btnClose") : nullptr;
      if (close == nullptr) continue;  // a mode's own window: the mode's exit closes it
      std::string why;
      auto p = host_->PixelOf(*close, why);
      how += n + ".btnClose ";
      return p && TapAt(*p);
    }
    switch (Mode()) {
      case BattleState::Map:
        how += "btnBackToShow ";
        return Tap("ui/MainWindow/Root/btnBackToShow");
      case BattleState::Sell:
        how += "ShopView.btnClose ";
        return Tap("World/ShopView/Canvas/btnClose");
      default:
        return false;
    }
  }
  // Back to the museum with only the HUD open, by the exits on screen.
  bool ReturnToMuseum(std::string& how) {
    for (int i = 0; i < 4; ++i) {
      if (Mode() == BattleState::Show && OnlyHud()) return true;
      if (!TakeWayBack(how)) return false;
      Run(2.f);
    }
    return Mode() == BattleState::Show && OnlyHud();
  }
  // Every active object with a tag and a collider, in scene order, under root.
  static void Tagged(engine::Transform& t, std::vector<engine::ObjectRef>& out) {
    engine::GameObject& g = t.game_object();
    if (!g.active_self()) return;
    if (g.tag() != "Untagged" && !g.tag().empty() && g.get_component<engine::Collider>() != nullptr)
      out.emplace_back(&g);
    for (std::size_t i = 0; i < t.child_count(); ++i) Tagged(*t.child(i), out);
  }
  // Every tagged object the museum shows (in the museum's layers).
  std::vector<engine::ObjectRef> TaggedInMuseum() {
    std::vector<engine::ObjectRef> all;
    for (engine::Transform* r : app_->scene().roots()) Tagged(*r, all);
    std::erase_if(all, [](const engine::ObjectRef& o) {
      const std::string& t = o.get()->tag();
      return t != "SellRoom" && t != "Line" && t != "ShowTable" && t != "Room" && t != "MainRoom";
    });
    return all;
  }
};

TEST_F(WayBack, EveryTaggedObjectOfTheMuseumLeadsSomewhereWithAWayBack) {
  ASSERT_EQ(Mode(), BattleState::Show);
  ASSERT_TRUE(OnlyHud());
  std::vector<engine::ObjectRef> targets = TaggedInMuseum();
  std::vector<std::string> tags;
  tags.reserve(targets.size());
  for (auto& o : targets) tags.push_back(o.get()->tag());
  std::string all;
  for (auto& t : tags) all += t + " ";
  for (const char* must : {"SellRoom", "Line", "ShowTable", "Room", "MainRoom"})
    EXPECT_NE(std::find(tags.begin(), tags.end(), must), tags.end())
        << must << " is not in the museum: " << all;
  int left = 0;
  for (auto& o : targets) {
    engine::GameObject* g = o.get();
    if (g == nullptr) continue;
    const std::string what = g->tag() + " " + g->name();
    ASSERT_TRUE(PanTo(*g)) << "cannot pan to " << what;
    TapAt(*Seen(*g));
    Run(2.5f);
    if (Mode() != BattleState::Show || !OnlyHud()) ++left;
    std::string how;
    EXPECT_TRUE(ReturnToMuseum(how)) << "after tapping " << what << " (mode " << BattleStateName(Mode())
                                     << ", windows " << OpenWindowNames() << ", tried " << how << ")";
    Run(0.5f);
  }
  // Taps that left the museum or opened a window: the sell room, the line, the repair table...
  EXPECT_GE(left, 3);
}

TEST_F(WayBack, TheMapAndTheSellRoomReturnToTheMuseum) {
  ASSERT_TRUE(Tap("World/Car/Canvas/btnGO"));
  Run(3.f);
  ASSERT_EQ(Mode(), BattleState::Map);
  std::string how;
  EXPECT_TRUE(ReturnToMuseum(how)) << how;
  engine::GameObject* shop = nullptr;
  for (auto& o : TaggedInMuseum())
    if (o.get()->tag() == "SellRoom") shop = o.get();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(PanTo(*shop));
  ASSERT_TRUE(TapAt(*Seen(*shop)));
  Run(2.5f);
  ASSERT_EQ(Mode(), BattleState::Sell);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("SellWindow"));
  how.clear();
  EXPECT_TRUE(ReturnToMuseum(how)) << how;
}

}  // namespace
