// The map view and its squares: painting by unlock state, unlocking by grade, buying a search.
#include "game/scene/map_square.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/map_info.h"
#include "game/model/world_info.h"
#include "game/scene/map_view.h"
#include "game/ui/desc_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/map_ware_fixture.h"

namespace curio::testing {
namespace {

// Components as a list: a single braced component must not collapse into that json object.
json Ui(std::string name, std::initializer_list<json> components, json children = json::array()) {
  // Each Ui node gets a 100 by 40 RectTransform ahead of the components asked for, so no caller
  // lists one.
  json c = json::array({{{"type", "RectTransform"}, {"size", {100, 40}}}});
  for (const json& x : components) c.push_back(x);
  return Node(std::move(name), std::move(children), c);
}

// The price text sits directly under its button, while the grade text is one level deeper, under
// "Grade". Returning two objects in braces gives a json array, which Square uses as a child list.
json Controls() {
  const json image = {{"type", "Image"}};
  const json button = {{"type", "Button"}};
  const json text = {{"type", "Text"}, {"text", "?"}};
  return {Ui("btnBuy", {image, button}, {Ui("txtPrice", {text})}),
          Ui("btnUnlock", {image, button}, {Ui("Grade", {}, {Ui("txtGrade", {text})})})};
}

// Square i: ground (renderer, effect below it) first, then the square's component. The last
// square keeps its buttons on a world canvas between the component and them.
json Square(int i, bool onCanvas) {
  // With play_on_awake off, the effect runs only if something starts it, so GroundFxPlaying tells
  // a lit square from a dark one.
  json fx = {{{"type", "ParticleSystem"}, {"play_on_awake", false}}};
  json ground = Node("Ground", {Node("Particle", json::array(), fx)},
                     {{{"type", "MeshRenderer"}, {"primitive", "box"}}});
  json unlockFx = Node("UnlockFX", json::array(),
                       {{{"type", "ParticleSystem"}, {"play_on_awake", false}, {"looping", false}}});
  // On the canvas square only the two buttons move under "Canvas"; the unlock effect stays a
  // direct child of "Point", as on the other squares.
  json children = onCanvas
                      ? json::array({Node("Canvas", Controls(),
                                          {{{"type", "Canvas"}, {"mode", "world"}, {"size", {200, 200}}}}),
                                     unlockFx})
                      : Controls();
  // The canvas branch has already listed the effect, so adding it here for both layouts would give
  // the last square two.
  if (!onCanvas) children.push_back(unlockFx);
  // Names count from 1 but indices from 0, so index 0 is "Square1". The ground must stay the first
  // child, because MaterialOf and GroundFxPlaying reach it by child(0).
  return Node("Square" + std::to_string(i + 1), {ground, Node("Point", children, {{{"type", "MapSquare"}}})});
}

json MapTemplate() {
  json squares = json::array();
  // Only the last index takes the canvas layout, so the tests that loop over the squares cover
  // both layouts.
  for (int i = 0; i < MapInfo::SQUARE_COUNT; ++i)
    squares.push_back(Square(i, i == MapInfo::SQUARE_COUNT - 1));
  return Node("Map", {Node("CameraPoint"), Node("LevelPoint", squares)});
}

class MapViewTest : public MapWareTest {
 protected:
  // Hides the fixture's Build, hence the qualified call. Tests that check the first painting set
  // areas, gold and grade before calling this; later changes show only after a repaint.
  void Build() {
    root_ = &MapWareTest::Build(MapTemplate());
    view_ = std::make_unique<MapView>(*root_, World().mapInfo());
  }
  engine::Transform& SquareRoot(int i) { return *root_->transform().find("LevelPoint")->child(i); }
  MapSquare& Sq(int i) { return *view_->square(i); }
  static bool Shown(engine::Button* b) { return b->game_object().active_self(); }
  // Gives an empty string when the image has no sprite, so a missing sprite fails the comparison
  // instead of crashing.
  static std::string SpriteOf(engine::Button* b) {
    const auto* s = b->get_component<engine::Image>()->sprite();
    return s ? s->name : "";
  }
  std::string MaterialOf(int i) {
    const auto& m = SquareRoot(i).child(0)->game_object().get_component<engine::MeshRenderer>()->material();
    return m ? m->name : "";
  }
  bool GroundFxPlaying(int i) {
    return SquareRoot(i)
        .child(0)
        ->game_object()
        .get_component_in_children<engine::ParticleSystem>(true)
        ->is_playing();
  }

  // Points at an object that lives in the scene and is null until Build has run; the view is built
  // on that same object.
  engine::GameObject* root_ = nullptr;
  std::unique_ptr<MapView> view_;
};

// Area 0 is unlocked before Build, and the checks follow with no SetEnable or Refresh, so building
// alone must paint the squares and leave the root hidden.
TEST_F(MapViewTest, PaintsEverySquareByItsAreaAndHides) {
  AreaMgr::Instance().Unlock(0);
  CurrencyMgr::Instance().SetGold(500);
  Build();
  EXPECT_FALSE(root_->active_self());
  EXPECT_EQ(view_->GetCameraPoint(), root_->transform().find("CameraPoint"));
  EXPECT_EQ(view_->GetFirstPoint(), &Sq(0).transform());
  ASSERT_EQ(view_->squareCount(), MapInfo::SQUARE_COUNT);

  EXPECT_EQ(MaterialOf(0), "Light");
  EXPECT_TRUE(GroundFxPlaying(0));
  EXPECT_TRUE(Shown(Sq(0).btnSearch()));
  EXPECT_FALSE(Shown(Sq(0).btnUnlock()));
  EXPECT_EQ(Sq(0).txtsearchPrice()->text(), "50");
  EXPECT_EQ(SpriteOf(Sq(0).btnSearch()), "anniu");
  // The grade each square asks for, by index. The loop starts at 1, so the first entry is never
  // compared.
  const char* grades[] = {"0", "5", "10", "15", "20"};
  for (int i = 1; i < MapInfo::SQUARE_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Sq(i).index(), i);
    EXPECT_EQ(MaterialOf(i), "Dark");
    EXPECT_FALSE(GroundFxPlaying(i));
    EXPECT_FALSE(Shown(Sq(i).btnSearch()));
    EXPECT_TRUE(Shown(Sq(i).btnUnlock()));
    EXPECT_EQ(Sq(i).txtUnlockLevel()->text(), grades[i]);
    EXPECT_EQ(SpriteOf(Sq(i).btnUnlock()), "anniu hui");  // grade 0 reaches none of them
  }
}

TEST_F(MapViewTest, ButtonsTurnGreyWithoutTheGoldOrTheGrade) {
  Build();
  // Square 0 is locked at the start, but grade 0 already reaches it.
  EXPECT_EQ(SpriteOf(Sq(0).btnUnlock()), "anniu");
  // Each value sits at an edge: 49 gold is one short of the price of 50, and grade 5 just reaches
  // square 1 but not square 2, which needs 10.
  AreaMgr::Instance().Unlock(0);
  CurrencyMgr::Instance().SetGold(49);
  GradeMgr::Instance().SetCurGrade(5);
  view_->SetEnable(true);  // showing repaints
  EXPECT_TRUE(root_->active_self());
  EXPECT_EQ(MaterialOf(0), "Light");
  EXPECT_EQ(SpriteOf(Sq(0).btnSearch()), "anniu hui");
  EXPECT_EQ(SpriteOf(Sq(1).btnUnlock()), "anniu");
  EXPECT_EQ(SpriteOf(Sq(2).btnUnlock()), "anniu hui");
  // Exactly the price is enough, and Refresh repaints a view that is already shown.
  CurrencyMgr::Instance().SetGold(50);
  view_->Refresh();
  EXPECT_EQ(SpriteOf(Sq(0).btnSearch()), "anniu");
}

// One try at unlocking: the square's index from 0, the player's grade, and whether an unlock and a
// dialog should follow.
struct UnlockCase {
  int index;
  int grade;
  bool unlocks;
  bool raisesDialog;
};

class MapSquareUnlock : public MapViewTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(MapSquareUnlock, UnlocksFromItsGradeAndSquareOneAlsoTalks) {
  const UnlockCase c = GetParam();
  GradeMgr::Instance().SetCurGrade(c.grade);
  Build();
  // Recording starts after Build, so only messages sent by TryUnlock are compared.
  MessageRecorder rec({SendType::RefreshMap, SendType::SetDesc});
  Sq(c.index).TryUnlock();
  EXPECT_EQ(AreaMgr::Instance().CheckUnlock(c.index), c.unlocks);
  // The list stays empty for a refused unlock. For square 1 the map refresh must come before the
  // dialog message.
  std::vector<std::string> expected;
  if (c.unlocks) expected.push_back("RefreshMap[]");
  if (c.raisesDialog) expected.push_back("SetDesc[2]");
  EXPECT_EQ(rec.messages(), expected);
  EXPECT_EQ(Sq(c.index).unlockFX()->is_playing(), c.unlocks);
}

// The cases sit on both sides of the limits: grade 4 fails and 5 passes for square 1, 10 is just
// enough for square 2, and 19 is one short for square 4.
INSTANTIATE_TEST_SUITE_P(Squares, MapSquareUnlock,
                         ::testing::Values(UnlockCase{0, 0, true, false}, UnlockCase{1, 4, false, false},
                                           UnlockCase{1, 5, true, true}, UnlockCase{2, 10, true, false},
                                           UnlockCase{4, 19, false, false}),
                         [](const auto& p) {
                           return "Square" + std::to_string(p.param.index) + "AtGrade" +
                                  std::to_string(p.param.grade);
                         });

// The search between the two calls raises the count to 1; a second unlock that set the area up
// afresh would lose it.
TEST_F(MapViewTest, UnlockingTwiceKeepsTheSearchCount) {
  Build();
  Sq(0).TryUnlock();
  World().mapInfo().Search(0);
  Sq(0).TryUnlock();
  EXPECT_EQ(World().mapInfo().GetSearchTimes(0), 1);
}

class MapSquareSearch : public MapViewTest {
 protected:
  // The area is unlocked before Build so square 0 is painted with its search button. Build leaves
  // the map hidden, so it is shown before the frame that hooks the buttons.
  void SetUp() override {
    MapViewTest::SetUp();
    AreaMgr::Instance().Unlock(0);
    Build();
    view_->SetEnable(true);
    Frame();  // the squares hook their buttons at their first tick
  }
};

TEST_F(MapSquareSearch, WithoutTheGoldOnlyAsksForTheTip) {
  CurrencyMgr::Instance().SetGold(49);
  MessageRecorder rec({SendType::GoldChange, SendType::RefreshMap, SendType::ChangeMode,
                       SendType::SetWareHouse, SendType::EnableTips});
  std::vector<DescType> tips;
  // The recorder keeps messages as text, so this second listener reads the payload as a DescType
  // to check which tip was asked for.
  std::function<void(Payload)> onTip = [&](Payload p) { tips.push_back(PayloadGet<DescType>(p, 0)); };
  Send::RegisterMsg(SendType::EnableTips, BroadcastCallBack::Of(&onTip));
  engine::LogCapture log;
  Sq(0).btnSearch()->click();
  // The log counts squares from 1, so index 0 appears as square 1.
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "refused: search square 1: 50 gold needed, 49 held"));
  // The listener is registered by the address of a local, so it must go before the test ends. It
  // goes ahead of the ASSERT below, which returns early on failure.
  Send::UnregisterMsg(SendType::EnableTips, BroadcastCallBack::Of(&onTip));
  ASSERT_EQ(rec.messages().size(), 1u);
  // A result of 0 from rfind means the message starts with this prefix; the rest of its text is
  // left unchecked.
  EXPECT_EQ(rec.messages()[0].rfind("EnableTips[", 0), 0u);
  EXPECT_EQ(tips, std::vector<DescType>{DescType::NotMoney});
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 49);
  EXPECT_EQ(World().mapInfo().GetSearchTimes(0), 0);
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
  EXPECT_TRUE(Shown(Sq(0).btnSearch()));
  const auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Search:0"), 0);
}

TEST_F(MapSquareSearch, BuysTheSearchInItsOrder) {
  CurrencyMgr::Instance().SetGold(500);
  BattleMgr::Instance().SetGuideIndex(1);
  MessageRecorder rec(
      {SendType::GoldChange, SendType::RefreshMap, SendType::ChangeMode, SendType::SetWareHouse});
  bool trackedBeforeGold = false;
  // Looks at the tracked events at the moment GoldChange arrives, which proves the search was
  // tracked before the gold message and not merely by the end of the click.
  std::function<void(Payload)> onGold = [&](Payload) {
    const auto events = Events();
    trackedBeforeGold = std::count(events.begin(), events.end(), "Search:0") == 1;
  };
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&onGold));
  Sq(0).btnSearch()->click();
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&onGold));

  EXPECT_TRUE(trackedBeforeGold);
  // The price of 50 takes 500 to 450, and the recorder pins the order: gold, map, mode, then
  // warehouse.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"GoldChange[500,450]", "RefreshMap[]",
                                                      "ChangeMode[true]", "SetWareHouse[0]"}));
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 450);
  EXPECT_EQ(World().mapInfo().GetSearchTimes(0), 1);
  EXPECT_EQ(World().mapInfo().curIndex(), 0);
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Search);
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 2);
  EXPECT_FALSE(Shown(Sq(0).btnSearch()));  // hidden after the map's own refresh
}

// Calls TrySearch directly. The purchase goes through as usual, but guide step 7 stays put, where
// step 1 moved on to 2.
TEST_F(MapSquareSearch, LeavesTheGuideAloneOutsideStepOne) {
  CurrencyMgr::Instance().SetGold(500);
  BattleMgr::Instance().SetGuideIndex(7);
  Sq(0).TrySearch();
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 7);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 450);
}

// Gold and grade are both ample, since square 3 asks for grade 15, so only the locked area can be
// what stops the purchase.
TEST_F(MapSquareSearch, ALockedSquareSellsNothing) {
  CurrencyMgr::Instance().SetGold(1e9);
  GradeMgr::Instance().SetCurGrade(20);
  Sq(3).TrySearch();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1e9);
  EXPECT_EQ(World().mapInfo().GetSearchTimes(3), 0);
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
}

}  // namespace
}  // namespace curio::testing
