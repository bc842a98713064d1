// The repair window over the shipped world: one entry per piece with the count held, the
// missing-pieces tip, a placed piece counted once, the close button held at the tutorial's
// first repair and during a reveal, an unfinished close that stores nothing, and the panels
// beside the board on short screens.
#include "game/ui/repair_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/scene/screen_rects.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/main_window.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/repair_fixture.h"

namespace curio::testing {
namespace {

std::string CountText(const RepairItem& e) { return e.txtCount() ? std::string(e.txtCount()->text()) : ""; }

TEST_F(RepairTest, ListsOneEntryPerPieceShowingItsPictureAndTheCountHeld) {
  StartRepair(13, {2, 0});
  const auto& list = Window().itemList();
  ASSERT_EQ(list.size(), 2u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const RepairItem& e = *list[i];
    EXPECT_EQ(e.index(), static_cast<int>(i));
    ASSERT_NE(e.target(), nullptr);
    EXPECT_EQ(e.target()->name(), "TeaBowl");
    // Only this item's group is shown, and in it only picture i.
    for (engine::Transform* group : e.GetPoint()->children())
      EXPECT_EQ(group->game_object().active_self(), &group->game_object() == e.target());
    for (std::size_t k = 0; k < e.target()->transform().child_count(); ++k) {
      engine::GameObject& picture = e.target()->transform().child(k)->game_object();
      EXPECT_EQ(picture.active_self(), k == i);
      if (k == i) {
        EXPECT_EQ(picture.name(), "TeaBowl" + std::to_string(i + 1));
      }
    }
  }
  EXPECT_EQ(CountText(*list[0]), "2");
  EXPECT_EQ(CountText(*list[1]), "0");
  EXPECT_EQ(Window().GetFirstPieceItemPoint(), &list[0]->itemGO()->transform());
  // Entries side by side under the table, in piece order.
  EXPECT_LT(list[0]->itemGO()->transform().position().x, list[1]->itemGO()->transform().position().x);
}

TEST_F(RepairTest, PressingAPieceNotHeldShowsTheTipAndTakesNothing) {
  StartRepair(13, {1, 0});
  MessageRecorder rec({SendType::EnableTips, SendType::UsePiece});
  Window().itemList()[1]->OnStartMove();
  EXPECT_EQ(rec.messages(),
            std::vector<std::string>{"EnableTips[" + std::string(Arg::KindName(Arg::Kind::Enum)) + "]"});
  EXPECT_EQ(Table().offsetTarget(), nullptr);
  rec.clear();
  Window().itemList()[0]->OnStartMove();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"UsePiece[true,object,1]"});
  EXPECT_NE(Table().offsetTarget(), nullptr);
}

TEST_F(RepairTest, PlacedPieceIsCountedOnceHoweverOftenItIsTakenAgain) {
  StartRepair(13, {3, 1});
  Place(1);
  RepairItem& first = *Window().itemList()[0];
  EXPECT_TRUE(first.CheckFix());
  EXPECT_EQ(CountText(first), "2");
  for (int i = 0; i < 2; ++i) {
    DragTo(Take(1));
    Send::SendMsg(SendType::UsePiece, {Arg(false)});
  }
  // A stray report of the same piece changes nothing either.
  Send::SendMsg(SendType::FinishSetPiece, {Arg(false), Arg(0)});
  EXPECT_EQ(first.count(), 2);
  EXPECT_EQ(CountText(first), "2");
  EXPECT_EQ(tea_->PieceCountData(), "3/1");
}

TEST_F(RepairTest, UnfinishedCloseStoresNothingAndRestoresTheSilhouette) {
  StartRepair(13, {1, 1});
  EXPECT_TRUE(Window().btnClose()->game_object().active_self());
  Place(1);
  MessageRecorder rec({SendType::ClearPiece, SendType::ChangeMode});
  Window().OnCloseClick();
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"ChangeMode[true]", "ClearPiece[]"}));
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen(RepairWindow::kWindowName));
  Run(4.f);
  EXPECT_FALSE(Window().isSuccess());
  EXPECT_EQ(tea_->PieceCountData(), "1/1");
  EXPECT_EQ(tea_->LevelCountData(), "0/0/0/0/0");
  EXPECT_EQ(Table().treasureRoot()->child_count(), 0u);
  for (engine::Transform* p : Find("World/RepairView/Dark/TeaBowl")->transform().children())
    EXPECT_TRUE(p->game_object().active_self());
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 13);
}

TEST_F(RepairTest, CloseIsHeldAtTheFirstTutorialRepairAndDuringTheReveal) {
  StartRepair(4, {1, 1});
  ASSERT_EQ(BattleMgr::Instance().GuideIndex(), 5);
  EXPECT_FALSE(Window().btnClose()->game_object().active_self());
  Window().OnCloseClick();
  EXPECT_TRUE(WindowMgr::Instance().IsOpen(RepairWindow::kWindowName));
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Repair);
  Place(1);
  Place(2);
  ASSERT_EQ(BattleMgr::Instance().GuideIndex(), 5);
  Run(1.f);
  BattleMgr::Instance().SetGuideIndex(13);  // past the tutorial the reveal still runs to its end
  Frame();
  EXPECT_FALSE(Window().btnClose()->game_object().active_self());
  Window().OnCloseClick();
  EXPECT_TRUE(WindowMgr::Instance().IsOpen(RepairWindow::kWindowName));
  Run(2.2f);
  EXPECT_EQ(tea_->LevelCountData(), "1/0/0/0/0");
  EXPECT_FALSE(WindowMgr::Instance().IsOpen(RepairWindow::kWindowName));
}

TEST_F(RepairTest, LeavingAnotherRepairUnfinishedAtStepSixGoesBackToStepFour) {
  StartRepair(6, {1, 1});
  ASSERT_EQ(BattleMgr::Instance().GuideIndex(), 6);
  Window().OnCloseClick();
  Run(0.5f);
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 4);
}

using Rects = std::vector<std::pair<std::string, engine::UiRect>>;
using Parts = std::vector<std::pair<std::string, engine::Transform*>>;

// What shows on the screen by name: the window's panels and cards, the HUD's badges, or the
// board (its mat) and the pieces' places on the silhouette.
Rects Shown(const Parts& parts) {
  Rects out;
  for (const auto& [name, t] : parts) {
    engine::UiRect r;
    if (t != nullptr && ScreenRectOf(*t, r)) out.emplace_back(name, r);
  }
  return out;
}

class RepairPanelsTest : public RepairTest {
 protected:
  static Parts Panels() {
    engine::Transform& w = Window().transform();
    engine::Transform& hud = MainWindow::Instance()->transform();
    Parts parts = {{"tray", w.find("Root/Tray")},           {"hint", w.find("Root/Hint")},
                   {"banner", w.find("Root/Repaired")},     {"close", w.find("Root/btnClose")},
                   {"money badge", hud.find("Root/Money")}, {"trophy badge", hud.find("Root/Grade")}};
    for (engine::Transform* card : Window().itemRoot()->children()) parts.emplace_back("card", card);
    return parts;
  }

  static Parts Board() {
    Parts parts = {{"board", &Find("World/RepairView/MatEdge")->transform()}};
    for (engine::Transform* p : Find("World/RepairView/Dark/TeaBowl")->transform().children())
      parts.emplace_back(p->game_object().name(), p);
    return parts;
  }
};

void ExpectApart(const Rects& board, const Rects& panels) {
  for (const auto& [b, br] : board)
    for (const auto& [p, pr] : panels)
      EXPECT_TRUE(br.intersect(pr).empty()) << p << " covers " << b << " at (" << br.min.x << ", " << br.min.y
                                            << ")-(" << br.max.x << ", " << br.max.y << ")";
}

TEST_F(RepairPanelsTest, OnShortScreensTheBoardAndItsPlacesShowWholeBesideThePanelsAndUprightComesBack) {
  StartRepair(13, {1, 1});
  WindowMgr::Instance().OpenWindow<MainWindow>();
  ASSERT_NE(MainWindow::Instance(), nullptr);
  Frame();
  const Rects upright = Shown(Panels());
  ASSERT_EQ(upright.size(), 7u);  // the banner waits for the finished repair
  const struct { int w, h; } shapes[] = {{844, 390}, {1280, 720}, {1024, 768}};
  for (const auto& sh : shapes) {
    SCOPED_TRACE(::testing::Message() << sh.w << "x" << sh.h);
    // Turned or resized in the middle of the repair.
    engine::Input::set_screen(sh.w, sh.h, 1.f);
    Frame();
    const Rects board = Shown(Board());
    ASSERT_EQ(board.size(), 3u);
    // The table's camera (the drag's) and the main one (the tutorial hand's) see the same.
    const CameraRig& rig = CameraMgr::Instance().cameraRig();
    EXPECT_EQ(rig.repair()->orthographic_size, rig.main()->orthographic_size);
    const engine::UiRect screen = engine::UiScreen::current().rect();
    for (const auto& [name, r] : board) EXPECT_EQ(r.intersect(screen), r) << name << " off the screen";
    const Rects panels = Shown(Panels());
    EXPECT_EQ(panels.size(), upright.size());
    ExpectApart(board, panels);
  }
  // Upright again: the layout it started with.
  engine::Input::set_screen(390, 844, 1.f);
  Frame();
  engine::Input::set_screen(kW, kH, 1.f);
  Frame();
  const Rects again = Shown(Panels());
  ASSERT_EQ(again.size(), upright.size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    SCOPED_TRACE(again[i].first);
    EXPECT_EQ(again[i].first, upright[i].first);
    const engine::UiRect &a = again[i].second, &b = upright[i].second;
    EXPECT_NEAR(a.min.x, b.min.x, 1e-3f);
    EXPECT_NEAR(a.min.y, b.min.y, 1e-3f);
    EXPECT_NEAR(a.max.x, b.max.x, 1e-3f);
    EXPECT_NEAR(a.max.y, b.max.y, 1e-3f);
  }
  // The banner of the finished repair takes the hint's place, clear of the board too.
  engine::Input::set_screen(844, 390, 1.f);
  Frame();
  Place(1);
  Place(2);
  Frame();
  ASSERT_TRUE(Window().complete());
  const Rects done = Shown(Panels());
  EXPECT_EQ(done.front().first, "tray");
  ExpectApart(Shown(Board()), done);
  EXPECT_TRUE(std::any_of(done.begin(), done.end(), [](const auto& p) { return p.first == "banner"; }));
}

}  // namespace
}  // namespace curio::testing
