// The search window on its shipped template over small item-model templates: magnifiers and
// box searches, the hand-over that stores a piece, sundries, the finish button, the check
// panel and its buttons, and the first search of the tutorial.
#include "game/ui/search_window.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/animator.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/data/ref_item.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/sundries_item_info.h"
#include "game/model/sundries_mgr.h"
#include "game/model/ware_house_info.h"
#include "game/model/world_info.h"
#include "game/ui/hud_scene_links.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/hud_fixture.h"

namespace curio::testing {
namespace {

using engine::Vec3;

// Drives the search window by sending the game's own messages and running the clock, then reads
// the result from the window, the item's stored counts and recorded messages. Each test starts
// inside a visit: the warehouse is entered, the door slid open, and the window is up with its
// target item. A found piece passes through a timed hand-over of about 1.5 seconds before it is
// stored, so many checks sit just before or just after that moment. Messages act at once, while
// animations and timers move only when Run is called.
class SearchWindowTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    item_ = EnterWareHouse();
    ASSERT_NE(item_, nullptr);
    // The piece names in the tests, such as TeaBowl1, are built on this item, so another target
    // would make them name foreign pieces.
    ASSERT_EQ(item_->Name(), "TeaBowl");
    Send::SendMsg(SendType::SlideOpen);
    win_ = SearchWindow::Instance();
    ASSERT_NE(win_, nullptr);
    Run(0.3f);  // open animation
  }
  // A box search has no target transform, only a position. The cast gives the null its Transform
  // type, and recorders print it as "null".
  static void StartBox(Vec3 at = Vec3(10.f, 20.f, 0.f)) {
    Send::SendMsg(SendType::SetMagnifier,
                  {Arg(static_cast<engine::Transform*>(nullptr)), Arg(at), Arg(true)});
  }
  // Reads the count stored in the item, not what the window shows. The index is zero-based:
  // TeaBowl1 is piece 0.
  int Pieces(int index) const { return item_->PieceCountList()[static_cast<std::size_t>(index)]; }
  // Counts the icons by their own active flag, so the tests can hold the picture against
  // magnifierCount().
  int ShownMagnifiers() const {
    int n = 0;
    for (engine::Transform* c : win_->magnifierRoot()->children())
      n += c->game_object().active_self() ? 1 : 0;
    return n;
  }
  // Both hand-overs start in the same frame, and 1.6 seconds outlasts the 1.5 they take.
  // Afterwards both pieces are stored and the finish button is on its way in.
  void PickBothPieces() {
    Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl1")});
    Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl2")});
    Run(1.6f);
  }

  ItemInfo* item_ = nullptr;
  // Fetched once and kept across a close and reopen in one of the tests, which relies on reopening
  // the same window object.
  SearchWindow* win_ = nullptr;
};

TEST_F(SearchWindowTest, AVisitStartsWithEveryPieceDarkAndThreeMagnifiers) {
  ASSERT_EQ(win_->modelList().size(), 2u);
  for (const auto& m : win_->modelList()) {
    EXPECT_TRUE(m->darkTarget()->game_object().active_self()) << m->targetName();
    EXPECT_FALSE(m->lightTarget()->game_object().active_self()) << m->targetName();
  }
  EXPECT_EQ(win_->modelList()[1]->targetName(), "TeaBowl2");
  ASSERT_NE(win_->txtName(), nullptr);
  EXPECT_EQ(win_->txtName()->text(), "Tea Bowl");
  EXPECT_EQ(win_->magnifierCount(), 3);
  EXPECT_EQ(ShownMagnifiers(), 3);
  EXPECT_FALSE(Shown(win_->btnFinish()));
  EXPECT_FALSE(Shown(win_->btnAdd()));
  EXPECT_FALSE(Shown(&win_->magnifier()->transform()));
  EXPECT_FALSE(Shown(win_->check()));
}

TEST_F(SearchWindowTest, ABoxSearchSpendsAMagnifierAndReportsItsProgress) {
  MessageRecorder rec({SendType::StartCount});
  StartBox();
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"StartCount[null,vector,true]"}));
  EXPECT_EQ(win_->magnifierCount(), 2);
  EXPECT_EQ(ShownMagnifiers(), 2);
  EXPECT_TRUE(Shown(&win_->magnifier()->transform()));
  EXPECT_EQ(win_->magnifier()->get_component<engine::RectTransform>()->anchored_position(),
            engine::Vec2(10.f, 20.f));
  // The search lasts one second, so half a second fills half the bar. The next run brings the
  // total to 1.05, just past the end.
  Run(0.5f);
  EXPECT_NEAR(win_->rate()->size(), 0.5f, 0.02f);
  Run(0.55f);  // the model's box timer ends and reports the end
  EXPECT_EQ(rec.messages(),
            (std::vector<std::string>{"StartCount[null,vector,true]", "StartCount[null,vector,false]"}));
  EXPECT_FALSE(Shown(&win_->magnifier()->transform()));
  EXPECT_FLOAT_EQ(win_->rate()->size(), 0.f);
}

TEST_F(SearchWindowTest, TheLastMagnifierBringsTheAddAndFinishButtonsThenTheShop) {
  // No time passes between the three starts: a magnifier is spent when a search begins, not when
  // it ends.
  for (int i = 0; i < 3; ++i) StartBox();
  EXPECT_EQ(win_->magnifierCount(), 0);
  EXPECT_TRUE(Shown(win_->btnAdd()));
  EXPECT_TRUE(Shown(win_->btnFinish()));  // while that box is still being searched
  Run(0.3f);
  EXPECT_FLOAT_EQ(win_->btnFinish()->transform().local_scale().x, 1.f);
  // Created after the three paid searches, so an empty list proves that the fourth started no
  // count.
  MessageRecorder rec({SendType::StartCount});
  engine::LogCapture log;
  StartBox();
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_TRUE(Mgr().IsOpen("ShopWindow"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "refused: search a box: no magnifier left"));
  Send::SendMsg(SendType::AddMagnifier);
  EXPECT_EQ(win_->magnifierCount(), 3);
  EXPECT_EQ(ShownMagnifiers(), 3);
  EXPECT_FALSE(Shown(win_->btnAdd()));
}

TEST_F(SearchWindowTest, APickedPieceIsStoredWhenItsHandOverEndsNotBefore) {
  // Counts are compared with the value before the pick, so the test doesn't depend on what the
  // item already held.
  const int before = Pieces(0);
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl1")});
  engine::Transform* picture = win_->items()->find("TeaBowl1");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(Shown(picture));
  // Remembered so that the end of the test can show the hand-over leaves the picture at its old
  // scale, ready to be shown again.
  const engine::Vec3 scale = picture->local_scale();
  // 1.45 seconds is just short of the end and the next 0.1 just past it, which pins the moment of
  // storing between 1.45 and 1.55.
  Run(1.45f);
  EXPECT_EQ(Pieces(0), before);
  EXPECT_FALSE(win_->modelList()[0]->CheckSuccess());
  Run(0.1f);
  EXPECT_EQ(Pieces(0), before + 1);
  EXPECT_TRUE(win_->modelList()[0]->lightTarget()->game_object().active_self());
  EXPECT_FALSE(win_->modelList()[0]->darkTarget()->game_object().active_self());
  EXPECT_FALSE(Shown(picture));
  EXPECT_EQ(picture->local_scale(), scale);
  EXPECT_FALSE(Shown(win_->btnFinish()));  // one piece is still missing
}

TEST_F(SearchWindowTest, AFoundPieceKeepsFacingTheViewUntilItFliesToItsSilhouette) {
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl1")});
  engine::Transform* items = win_->items();
  // The picture's width on screen is its x axis' x part: never near edge-on, never mirrored.
  float narrowest = 1.f;
  // Sampled frame by frame, since one look at the end would miss a bad angle on the way. For a
  // turn about the upright axis the x part is the cosine, so 0.75 allows roughly 41 degrees to
  // either side.
  for (int frame = 0; frame < 60; ++frame) {
    Run(1.f / 60.f);
    const Vec3 across = items->local_rotation() * Vec3(1.f, 0.f, 0.f);
    narrowest = std::min(narrowest, across.x);
  }
  EXPECT_GT(narrowest, 0.75f);
  EXPECT_NEAR((items->local_rotation() * Vec3(1.f, 0.f, 0.f)).x, 1.f, 1e-3f);  // faces it as it flies
}

TEST_F(SearchWindowTest, TwoPiecesPickedWithinASecondEachLightUpOnTheirOwnAndFinishPopsIn) {
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl1")});
  Run(0.5f);
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl2")});
  // Now 1.55 seconds after the first pick but 1.05 after the second, so only the first is done.
  // Half a second later the second reaches 1.55 as well. A single shared timer would fail one of
  // the two checks.
  Run(1.05f);
  EXPECT_TRUE(win_->modelList()[0]->CheckSuccess());
  EXPECT_FALSE(win_->modelList()[1]->CheckSuccess());
  Run(0.5f);
  EXPECT_TRUE(win_->modelList()[1]->CheckSuccess());
  // Picking spends no magnifier, so the finish button here comes from having all the pieces, not
  // from running out.
  EXPECT_EQ(win_->magnifierCount(), 3);
  EXPECT_TRUE(Shown(win_->btnFinish()));  // all found, magnifiers left
}

TEST_F(SearchWindowTest, ASecondSetSearchReplacesTheSilhouettes) {
  Send::SendMsg(SendType::SetSearch, {Arg(item_)});
  EXPECT_EQ(win_->modelList().size(), 2u);
  // Only active children count, so the check holds whether replaced silhouettes are hidden or
  // removed. Adding to the old ones would give four.
  int shown = 0;
  for (engine::Transform* c : win_->transform().find("Root/TargetModel")->children())
    shown += c->game_object().active_self() ? 1 : 0;
  EXPECT_EQ(shown, 2);
}

TEST_F(SearchWindowTest, APieceOfAnotherItemOnlyShowsItsPicture) {
  Send::SendMsg(SendType::EnablePiece, {Arg("CeladonVase1")});
  // Longer than a full hand-over, so a piece wrongly matched to this item would have lit up by
  // now.
  Run(2.f);
  for (const auto& m : win_->modelList()) EXPECT_FALSE(m->CheckSuccess());
}

TEST_F(SearchWindowTest, ASundryIsCountedAndFliesIntoTheBox) {
  SundriesItemInfo* key = SundriesMgr::Instance().GetInfoByName("RustyKey");
  ASSERT_NE(key, nullptr);
  const int before = key->SundriesCount();
  engine::Transform* card = win_->sundries()->find("RustyKey");
  ASSERT_NE(card, nullptr);
  const engine::Vec2 home =
      win_->sundries()->game_object().get_component<engine::RectTransform>()->anchored_position();
  // With false nothing is shown or counted. The count below still starts from the value before
  // this message, so one more in total proves that only the true message added.
  Send::SendMsg(SendType::GetSundries, {Arg(false), Arg("RustyKey")});
  EXPECT_FALSE(Shown(card));
  Send::SendMsg(SendType::GetSundries, {Arg(true), Arg("RustyKey")});
  EXPECT_EQ(key->SundriesCount(), before + 1);
  EXPECT_TRUE(Shown(card));
  // The shared root shrinks and moves, not the single card. It has to be back at full scale and at
  // home afterwards, or the next sundry would start from the box.
  Run(0.25f);
  EXPECT_LT(win_->sundries()->local_scale().x, 0.75f);
  Run(0.3f);
  EXPECT_FALSE(Shown(card));
  EXPECT_FLOAT_EQ(win_->sundries()->local_scale().x, 1.f);
  EXPECT_EQ(win_->sundries()->game_object().get_component<engine::RectTransform>()->anchored_position(),
            home);
  engine::Animator* box =
      win_->transform().find("Root/imgBox")->game_object().get_component<engine::Animator>();
  EXPECT_EQ(box->current_clip(), "Get");
}

TEST_F(SearchWindowTest, TheCheckPanelListsTheFoundPiecesAndCloseResumesTheSearch) {
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl2")});
  Run(1.6f);
  // With one piece still missing, the finish button has to be brought by spending all the
  // magnifiers.
  for (int i = 0; i < 3; ++i) StartBox();
  Run(0.3f);
  TapControl(win_->btnFinish());
  // The search flag is off while the panel is open. Closing sets it again at once, although the
  // panel itself needs a moment longer to disappear.
  EXPECT_FALSE(HudSearchHit());
  EXPECT_FALSE(Shown(win_->btnFinish()));
  EXPECT_TRUE(Shown(win_->check()));
  ASSERT_EQ(win_->checkList().size(), 1u);
  EXPECT_FALSE(Shown(win_->txtNone()));
  EXPECT_EQ(win_->checkList()[0]->pieceIndex(), 1);
  ASSERT_NE(win_->checkList()[0]->shown(), nullptr);
  EXPECT_EQ(win_->checkList()[0]->shown()->game_object().name(), "TeaBowl2");
  EXPECT_EQ(win_->txtPrice()->text(),
            ToolMgr::Instance().ACNum(WorldMgr::Instance().GetAgainPrice(), true, false, 3));
  Run(0.25f);

  TapControl(win_->btnCheckClose());
  EXPECT_TRUE(HudSearchHit());
  Run(0.25f);
  EXPECT_FALSE(Shown(win_->check()));
  EXPECT_TRUE(win_->checkList().empty());
  EXPECT_TRUE(Shown(win_->btnFinish()));
  // Found meanwhile, listed at the next finish, in piece order.
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl1")});
  Run(1.6f);
  TapControl(win_->btnFinish());
  ASSERT_EQ(win_->checkList().size(), 2u);
  // Piece 1 was found first and piece 0 second, yet the list runs 0, 1.
  EXPECT_EQ(win_->checkList()[0]->pieceIndex(), 0);
  EXPECT_EQ(win_->checkList()[1]->pieceIndex(), 1);
}

TEST_F(SearchWindowTest, AVisitWithoutAPieceSaysSoOnTheCheckPanel) {
  for (int i = 0; i < 3; ++i) StartBox();
  Run(0.3f);
  TapControl(win_->btnFinish());
  EXPECT_TRUE(Shown(win_->check()));
  EXPECT_TRUE(win_->checkList().empty());
  ASSERT_NE(win_->txtNone(), nullptr);
  EXPECT_TRUE(Shown(win_->txtNone()));
}

TEST_F(SearchWindowTest, AgainNeedsTheGoldOfTheSearch) {
  PickBothPieces();
  TapControl(win_->btnFinish());
  Run(0.25f);
  MessageRecorder rec({SendType::SearchAgain, SendType::EnableTips});
  // One gold below the price is refused and the exact price, set further down, is enough, so both
  // sides of the limit are covered.
  CurrencyMgr::Instance().SetGold(WorldMgr::Instance().GetAgainPrice() - 1.0);
  engine::LogCapture log;
  TapControl(win_->btnAgain());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "refused: search again: "))
      << "in English, with the gold";
  EXPECT_TRUE(log.contains("gold needed"));
  EXPECT_EQ(rec.messages().size(), 1u);
  // A prefix test: rfind from position 0 finds the text only at the very start. The argument is
  // left open.
  EXPECT_EQ(rec.messages()[0].rfind("EnableTips[", 0), 0u);
  EXPECT_TRUE(Mgr().IsOpen("SearchWindow"));
  EXPECT_TRUE(Shown(win_->check()));
  rec.clear();
  CurrencyMgr::Instance().SetGold(WorldMgr::Instance().GetAgainPrice());
  TapControl(win_->btnAgain());
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SearchAgain[]"}));
  EXPECT_FALSE(Mgr().IsOpen("SearchWindow"));
  EXPECT_TRUE(HudSearchHit());
}

TEST_F(SearchWindowTest, TheFirstSearchOfTheTutorialFinishesAndGoesBackToRepair) {
  BattleMgr& battle = BattleMgr::Instance();
  // Set before the pieces are picked, because the hand is asked for when the finish button
  // appears, and that depends on the step.
  battle.SetGuideIndex(3);
  MessageRecorder rec({SendType::SetGuide, SendType::RefreshRepair, SendType::ChangeMode});
  PickBothPieces();
  Run(0.3f);                                                                // the finish button's pop-in
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SetGuide[true]"}));  // the hand shows the finish
  EXPECT_TRUE(Shown(hud_->guide()));
  EXPECT_TRUE(HandBeside(&win_->btnFinish()->transform()));
  rec.clear();
  TapControl(win_->btnFinish());
  // The tap moves the tutorial from step 3 to 4 and hides the hand at once. It returns only after
  // the panel has opened, now beside the back button.
  EXPECT_EQ(battle.GuideIndex(), 4);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SetGuide[false]"}));
  Run(0.25f);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SetGuide[false]", "SetGuide[true]"}));  // now on back
  EXPECT_TRUE(HandBeside(&win_->btnBack()->transform()));
  // At this step only "back" works.
  TapControl(win_->btnCheckClose());
  TapControl(win_->btnAgain());
  Run(0.3f);
  EXPECT_TRUE(Shown(win_->check()));
  EXPECT_TRUE(Mgr().IsOpen("SearchWindow"));
  rec.clear();
  Send::SendMsg(SendType::GetSundries, {Arg(true), Arg("OldCoin")});
  // Checked just before the tap, so the change to false below can be put down to going back.
  ASSERT_TRUE(WorldMgr::Instance().worldInfo().wareHouseInfo().IsFirstSearch());
  TapControl(win_->btnBack());
  EXPECT_EQ(rec.messages(),
            (std::vector<std::string>{"SetGuide[false]", "ChangeMode[true]", "RefreshRepair[]"}));
  EXPECT_EQ(battle.State(), BattleState::Show);
  EXPECT_FALSE(WorldMgr::Instance().worldInfo().wareHouseInfo().IsFirstSearch());
  EXPECT_TRUE(battle.CanGuideShop());
  EXPECT_FALSE(Mgr().IsOpen("SearchWindow"));
  EXPECT_TRUE(HudSearchHit());
  EXPECT_FALSE(HudShowBtnCar());
  // Exactly one each: leaving does not store the pieces a second time.
  EXPECT_EQ(Pieces(0), 1);
  EXPECT_EQ(Pieces(1), 1);
}

TEST_F(SearchWindowTest, APiecePickedJustBeforeLeavingIsStoredAtTheNextVisit) {
  const int before = Pieces(0);
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl1")});
  Run(0.5f);
  // Closed a third of the way through the hand-over, at 0.5 of 1.5 seconds. The count is read
  // straight after reopening with no time run, so storing can't depend on the interrupted routine.
  Mgr().CloseWindow<SearchWindow>();
  Mgr().OpenWindow<SearchWindow>();
  EXPECT_EQ(Pieces(0), before + 1);
  Send::SendMsg(SendType::SetSearch, {Arg(item_)});
  Run(2.f);
  EXPECT_EQ(Pieces(0), before + 1);  // once, not again when the old routine would have ended
  // The stored piece does not light up here: SetSearch has built new silhouettes, and a visit
  // starts with them dark.
  EXPECT_FALSE(win_->modelList()[0]->CheckSuccess());
}

TEST_F(SearchWindowTest, AQuitDuringAHandOverStillStoresThePiece) {
  const int before = Pieces(1);
  Send::SendMsg(SendType::EnablePiece, {Arg("TeaBowl2")});
  Run(0.2f);
  // No time is run after the save, so the piece must be stored while the message is handled; a
  // quitting game may get no further frame.
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(Pieces(1), before + 1);
}

}  // namespace
}  // namespace curio::testing
