// The map and the sell counter framed for every screen a player holds, in the whole game with
// its HUD and windows: what the player acts on is whole on the screen, and the shop's sign and
// the counter's buttons keep clear of the HUD's badges and of the sell window's panels.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_app.h"
#include "app/qa_host.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_loop.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/frame/send.h"
#include "game/frame/singleton.h"
#include "game/model/battle_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/ortho_framing.h"
#include "game/ui/base_window.h"
#include "game/ui/window_mgr.h"
#include "tests/app/headless_game_fixture.h"

using namespace curio;
namespace fs = std::filesystem;

namespace {

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{450, 800}, {390, 844}, {844, 390}, {1280, 720}};

std::string Str(const engine::UiRect& r) {
  return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) { return !a.intersect(b).empty(); }

class ViewFraming : public HeadlessGameFixture<::testing::TestWithParam<Shape>> {
 protected:
  void SetUp() override {
    const Shape s = GetParam();
    // After the tutorial, grade 0: junk to sell, square 0 locked but open to unlock.
    StartGame(fmt::format("curio_framing_{}x{}", s.w, s.h), s.w, s.h, [this](engine::PrefsStore& st) {
      st.set_int("GUIDE_INDEX", 16);
      st.set_int("GUIDE_SHOP", 1);
      st.set_string("Gold", "500");
      st.set_int("SUNDURIES_COUNT_RustyKey", 2);
      Preset(st);
    });
    Run(1.f);
  }
  // What a case adds to the store.
  virtual void Preset(engine::PrefsStore&) {}

  void Tap(const std::string& path) {
    std::string why;
    const auto p = host_->TargetPixel(path, why);
    ASSERT_TRUE(p) << path << ": " << why;
    engine::Input::inject_move(p->x, p->y);
    engine::Input::inject_down(p->x, p->y);
    engine::headless_frame(*app_, kStep);
    engine::Input::inject_up(p->x, p->y);
    engine::headless_frame(*app_, kStep);
  }
  void Enter(BattleState state) {
    BattleMgr::Instance().SwitchState(state);
    Run(1.f);
    ASSERT_EQ(BattleMgr::Instance().State(), state);
  }
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* o = app_->scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  static engine::UiRect WindowRect(const char* window, const char* path) {
    engine::UiRect r{};
    BaseWindow* w = WindowMgr::Instance().GetWindow(window);
    const engine::Transform* t = w ? w->transform().find(path) : nullptr;
    EXPECT_TRUE(t && PixelRectOf(*t, r)) << window << "/" << path;
    return r;
  }
  // Whole on the screen, 12 pixels off its sides, and under none of the HUD's badges.
  void ExpectClear(const engine::GameObject& o, const engine::UiRect& r, bool edge = true) {
    const float w = static_cast<float>(engine::Input::screen_width());
    const float h = static_cast<float>(engine::Input::screen_height());
    const float e = edge ? 12.f : 0.f;
    EXPECT_TRUE(r.min.x >= e - 0.5f && r.min.y >= -0.5f && r.max.x <= w - e + 0.5f && r.max.y <= h + 0.5f)
        << o.name() << " " << Str(r) << " leaves the " << w << " x " << h << " screen";
    for (const engine::UiRect& hud : host_->HudRects(o))
      EXPECT_FALSE(Overlap(r, hud)) << o.name() << " " << Str(r) << " is under the HUD at " << Str(hud);
  }
  // The first two squares, tiles and buttons, whole and clear of the HUD.
  void ExpectSquaresClear() {
    for (const char* sq : {"World/Map/LevelPoint/Square1", "World/Map/LevelPoint/Square2"}) {
      engine::GameObject& square = Find(sq);
      engine::UiRect r;
      ASSERT_TRUE(PixelRectOf(square.transform(), r)) << sq;
      ExpectClear(square, r);
      engine::GameObject& button = Find(std::string(sq) + "/Square/Canvas/btnUnlock");
      ASSERT_TRUE(PixelRectOf(button.transform(), r)) << sq;
      ExpectClear(button, r);
    }
  }
  // The sign clear of the HUD and the board; the counter's buttons of the HUD, board and list.
  void ExpectCounterClear() {
    const engine::UiRect board = WindowRect("SellWindow", "Root/SellRoot");
    const engine::UiRect list = WindowRect("SellWindow", "Root/imgBG");
    engine::GameObject& sign = Find("World/ShopView/Sign");
    engine::UiRect r;
    ASSERT_TRUE(PixelRectOf(sign.transform(), r));
    // A sign may hang from the top edge; it must not run off the sides.
    ExpectClear(sign, r, false);
    EXPECT_FALSE(Overlap(r, board)) << "the sign " << Str(r) << " is behind the board " << Str(board);
    for (const char* c : {"btnClose", "Price/btnAdd", "Price/btnDecrease", "btnSell", "btnCancle"}) {
      engine::GameObject& control = Find(std::string("World/ShopView/Canvas/") + c);
      ASSERT_TRUE(PixelRectOf(control.transform(), r)) << c;
      ExpectClear(control, r);
      EXPECT_FALSE(Overlap(r, board)) << c << " " << Str(r) << " is under the board " << Str(board);
      EXPECT_FALSE(Overlap(r, list)) << c << " " << Str(r) << " is under the list " << Str(list);
    }
  }
  void EnterSellWithAJunkPicked() {
    Enter(BattleState::Sell);
    ASSERT_TRUE(WindowMgr::Instance().GetWindow("SellWindow")->hasOpen());
    Run(1.f);  // the list lays its entries out once the window has opened
    Tap("ui/SellWindow/Root/imgBG/Scroll/Content/*/btnSelect");
    Run(0.3f);
  }
  void Turn() {
    engine::Input::set_screen(engine::Input::screen_height(), engine::Input::screen_width(), 1.f);
    Run(0.2f);
  }
};

TEST_P(ViewFraming, TheMapShowsTheSquaresAPlayerCanActOnWhole) {
  Enter(BattleState::Map);
  ExpectSquaresClear();
}

TEST_P(ViewFraming, TheShopSignAndTheCounterKeepClearOfTheHudAndTheSellWindow) {
  EnterSellWithAJunkPicked();
  ExpectCounterClear();
}

// A phone turned while the map or the counter is up: framed again for the new shape.
TEST_P(ViewFraming, ATurnedScreenFramesTheMapAndTheCounterAgain) {
  Enter(BattleState::Map);
  Turn();
  ExpectSquaresClear();
  Turn();
  EnterSellWithAJunkPicked();
  Turn();
  ExpectCounterClear();
}

// Late in the game every square is open: the map does not shrink them all onto a phone.
class LateMapFraming : public ViewFraming {
 protected:
  void Preset(engine::PrefsStore& st) override {
    st.set_int("Grade", 20);
    for (int id = 101; id <= 105; ++id) st.set_int("AREA_MAP_UNLOCK_" + std::to_string(id), 1);
  }
};

TEST_P(LateMapFraming, TheNewestSquaresStayWholeAtAFingersSize) {
  Enter(BattleState::Map);
  for (const char* sq : {"World/Map/LevelPoint/Square4", "World/Map/LevelPoint/Square5"}) {
    engine::GameObject& square = Find(sq);
    engine::UiRect r;
    ASSERT_TRUE(PixelRectOf(square.transform(), r)) << sq;
    ExpectClear(square, r);
  }
  const auto* point = Find("World/Map/CameraPoint").get_component<engine::Camera>();
  ASSERT_NE(point, nullptr);
  const float pointSize = point->orthographic_size;
  EXPECT_LE(CameraMgr::Instance().m_camera()->orthographic_size, pointSize * 1.4f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LateMapFraming, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                           return fmt::format("{}x{}", p.param.w, p.param.h);
                         });

INSTANTIATE_TEST_SUITE_P(Shapes, ViewFraming, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                           return fmt::format("{}x{}", p.param.w, p.param.h);
                         });

}  // namespace
