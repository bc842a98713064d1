// The exhibition window on its shipped templates: every row of the put-down table by pointer
// drags, the bag's pages and their fill order, the page change, the first merge and the
// tutorial steps 9 to 12.
#include "game/ui/show_room_window.h"

#include <functional>

#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_screen.h"
#include "game/data/setting_info.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/dialog_window.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/exhibit_fixture.h"

namespace curio::testing {
namespace {

// Plays drags and taps on the exhibition window and compares three views of the result: the slots
// on screen, the item model, and the messages and events sent on the way. One table runs each kind
// of drop through three ways of input; the other tests cover the bag's pages, the motion of a
// dragged copy, picking by tap, the first merge, the tutorial's hand and the speech box. The model
// is filled before the window opens, because the pages are expected to match it from the opening
// on. Most tests first move the tutorial past its steps.
class ShowRoomWindowTest : public ExhibitTest {};

// A slot of the window: a stand or a bag slot of page 0.
struct SlotAt {
  // True makes index count along the stands, false along the slots of the bag's first page.
  bool stand;
  int index;
};
constexpr SlotAt Stand(int i) { return {true, i}; }
constexpr SlotAt Bag(int i) { return {false, i}; }

struct DropCase {
  const char* name;
  // Runs on a fresh fixture before the window opens. What it sends or reports is not compared, as
  // recording starts later.
  std::function<void()> arrange;
  SlotAt from, to;
  // Five stands, then the first three bag slots, each as kind and level or a dash when empty. The
  // bag refills in table order, so a bowl dropped on slot 1 beside a vase ends up in slot 0.
  std::string slots;                  // shown after the drop
  // For example "1 0/0/0/0/0 101/0/0/0/0" means a level-1 bowl on show, no copies in the bag at
  // levels 1 to 5, and item 101 first in the room's list.
  std::string model;                  // tea bowl: displayed level, bag counts, room list
  std::vector<std::string> messages;  // RefreshShow / RefreshBeg raised by the drop
  // A merge adds no event of its own: a stand merged into the bag reports just its CancelShow, and
  // a merge on the stand reports nothing.
  std::vector<std::string> events;    // the model operations, by their analytics events
  std::string tip;                    // the HUD tip, "" for none
};

// The outcome depends on both ends of the drop, the kinds and the levels. Twins merge one level
// up, except at level 5, the top. A shown copy trades places with a higher one in the bag, and is
// taken off by a drop on an empty bag slot, another kind or a lower copy. A bag copy dropped on a
// stand is refused when its kind already stands higher; if the stand holds another kind, it goes
// to its own kind's stand or a free one.
TEST_F(ShowRoomWindowTest, EveryRowOfThePutDownTable) {
  // Both texts are compared whole with the HUD's, so they must match it to the letter.
  const std::string kHigher = "This Item Of Same or Higher Level Have been Showed!";
  const std::string kTop = "This Item Is Already At The Highest Level!";
  // The lambdas capture this and not the items, so tea_ and vase_ are read after the SetUp in the
  // loop below has run again.
  const std::vector<DropCase> cases = {
      {"stand onto another stand goes back",
       [this] { Display(tea_, 1); },
       Stand(0),
       Stand(1),
       "TeaBowl1,-,-,-,- / -,-,-",
       "1 0/0/0/0/0 101/0/0/0/0",
       {},
       {},
       ""},
      {"stand onto its twin in the bag merges into the bag",
       [this] { Display(tea_, 1), Give(tea_, 1); },
       Stand(0),
       Bag(0),
       "-,-,-,-,- / TeaBowl2,-,-",
       "0 0/1/0/0/0 0/0/0/0/0",
       {"RefreshShow[object,false]", "RefreshBeg[]"},
       {"CancelShow:101"},
       ""},
      {"stand onto a higher copy of its kind swaps",
       [this] { Display(tea_, 1), Give(tea_, 2); },
       Stand(0),
       Bag(0),
       "TeaBowl2,-,-,-,- / TeaBowl1,-,-",
       "2 1/0/0/0/0 101/0/0/0/0",
       {},
       {"ChangeShowItem:101:2"},
       ""},
      {"stand onto an empty bag slot takes it off",
       [this] { Display(tea_, 1), Give(vase_, 1); },
       Stand(0),
       Bag(1),
       "-,-,-,-,- / TeaBowl1,CeladonVase1,-",
       "0 1/0/0/0/0 0/0/0/0/0",
       {"RefreshShow[object,false]"},
       {"CancelShow:101"},
       ""},
      {"stand onto another kind takes it off",
       [this] { Display(tea_, 1), Give(vase_, 1); },
       Stand(0),
       Bag(0),
       "-,-,-,-,- / TeaBowl1,CeladonVase1,-",
       "0 1/0/0/0/0 0/0/0/0/0",
       {"RefreshShow[object,false]"},
       {"CancelShow:101"},
       ""},
      {"stand onto a lower copy of its kind takes it off",
       [this] { Display(tea_, 2), Give(tea_, 1); },
       Stand(0),
       Bag(0),
       "-,-,-,-,- / TeaBowl1,TeaBowl2,-",
       "0 1/1/0/0/0 0/0/0/0/0",
       {"RefreshShow[object,false]"},
       {"CancelShow:101"},
       ""},
      {"stand onto its level-5 twin is refused",
       [this] { Display(tea_, 5), Give(tea_, 5); },
       Stand(0),
       Bag(0),
       "TeaBowl5,-,-,-,- / TeaBowl5,-,-",
       "5 0/0/0/0/1 101/0/0/0/0",
       {},
       {},
       kTop},
      {"bag onto its twin on a stand merges on the stand",
       [this] { Display(tea_, 1), Give(tea_, 1); },
       Bag(0),
       Stand(0),
       "TeaBowl2,-,-,-,- / -,-,-",
       "2 0/0/0/0/0 101/0/0/0/0",
       {"RefreshShow[object,true]"},
       {},
       ""},
      {"bag onto a lower copy of its kind swaps",
       [this] { Display(tea_, 1), Give(tea_, 2); },
       Bag(0),
       Stand(0),
       "TeaBowl2,-,-,-,- / TeaBowl1,-,-",
       "2 1/0/0/0/0 101/0/0/0/0",
       {},
       {"ChangeShowItem:101:2"},
       ""},
      {"bag onto a higher copy of its kind is refused",
       [this] { Display(tea_, 2), Give(tea_, 1); },
       Bag(0),
       Stand(0),
       "TeaBowl2,-,-,-,- / TeaBowl1,-,-",
       "2 1/0/0/0/0 101/0/0/0/0",
       {},
       {},
       kHigher},
      {"bag onto its level-5 twin on a stand is refused",
       [this] { Display(tea_, 5), Give(tea_, 5); },
       Bag(0),
       Stand(0),
       "TeaBowl5,-,-,-,- / TeaBowl5,-,-",
       "5 0/0/0/0/1 101/0/0/0/0",
       {},
       {},
       kTop},
      {"bag onto an empty stand shows it",
       [this] { Give(tea_, 1); },
       Bag(0),
       Stand(2),
       "TeaBowl1,-,-,-,- / -,-,-",
       "1 0/0/0/0/0 101/0/0/0/0",
       {"RefreshShow[object,true]"},
       {"ShowItem:101:1"},
       ""},
      {"bag onto another kind's stand shows it on a free stand",
       [this] { Display(vase_, 1), Give(tea_, 1); },
       Bag(0),
       Stand(0),
       "CeladonVase1,TeaBowl1,-,-,- / -,-,-",
       "1 0/0/0/0/0 102/101/0/0/0",
       {"RefreshShow[object,true]"},
       {"ShowItem:101:1"},
       ""},
      {"bag onto another kind's stand swaps with its own lower stand",
       [this] { Display(tea_, 1), Display(vase_, 1), Give(tea_, 2); },
       Bag(0),
       Stand(1),
       "TeaBowl2,CeladonVase1,-,-,- / TeaBowl1,-,-",
       "2 1/0/0/0/0 101/102/0/0/0",
       {},
       {"ChangeShowItem:101:2"},
       ""},
      {"bag onto another kind's stand is refused while its own stands higher",
       [this] { Display(tea_, 2), Display(vase_, 1), Give(tea_, 1); },
       Bag(0),
       Stand(1),
       "TeaBowl2,CeladonVase1,-,-,- / TeaBowl1,-,-",
       "2 1/0/0/0/0 101/102/0/0/0",
       {},
       {},
       kHigher},
      {"bag onto an empty bag slot goes back",
       [this] { Give(tea_, 1); },
       Bag(0),
       Bag(2),
       "-,-,-,-,- / TeaBowl1,-,-",
       "0 1/0/0/0/0 0/0/0/0/0",
       {},
       {},
       ""},
      {"bag onto itself goes back",
       [this] { Give(tea_, 1); },
       Bag(0),
       Bag(0),
       "-,-,-,-,- / TeaBowl1,-,-",
       "0 1/0/0/0/0 0/0/0/0/0",
       {},
       {},
       ""},
      {"bag onto its twin in the bag merges",
       [this] { Give(tea_, 1, 2); },
       Bag(0),
       Bag(1),
       "-,-,-,-,- / TeaBowl2,-,-",
       "0 0/1/0/0/0 0/0/0/0/0",
       {"RefreshBeg[]"},
       {},
       ""},
      {"bag onto another kind in the bag goes back",
       [this] { Give(tea_, 1), Give(vase_, 1); },
       Bag(0),
       Bag(1),
       "-,-,-,-,- / TeaBowl1,CeladonVase1,-",
       "0 1/0/0/0/0 0/0/0/0/0",
       {},
       {},
       ""},
      {"bag onto its level-5 twin in the bag is refused",
       [this] { Give(tea_, 5, 2); },
       Bag(0),
       Bag(1),
       "-,-,-,-,- / TeaBowl5,TeaBowl5,-",
       "0 0/0/0/0/2 0/0/0/0/0",
       {},
       {},
       kTop},
  };
  // Every drop by a drag, by a drag with tap instead of drag on, and by two taps.
  enum class Input { Drag, DragWithTaps, TapTap };
  // Each row must give the same result for the three inputs, so the expectations are written once.
  for (const DropCase& c : cases)
    for (Input input : {Input::Drag, Input::DragWithTaps, Input::TapTap}) {
      // All rows share one test, so a failure needs the row and the input named. A plain drag adds
      // no suffix.
      SCOPED_TRACE(std::string(c.name) + (input == Input::Drag     ? ""
                                          : input == Input::TapTap ? ", tap-tap"
                                                                   : ", drag with taps on"));
      // The framework has already called SetUp once, so the old state goes first. The last round's
      // state is left for the framework's own TearDown.
      TearDown();
      SetUp();
      // Past steps 9 to 12, in which a press or a drop would also move the tutorial on.
      BattleMgr::Instance().SetGuideIndex(16);
      SettingInfo::Instance().SetTapTap(input != Input::Drag);
      c.arrange();
      ShowRoomWindow* w = OpenRoom();
      ASSERT_NE(w, nullptr);
      auto pick = [&](SlotAt s) -> ShowRoomItem& {
        return s.stand ? w->showList()[static_cast<std::size_t>(s.index)]
                       : w->pageList().front().showItemList()[static_cast<std::size_t>(s.index)];
      };
      // Cleared after arranging and opening, so that only the drop itself is measured; the
      // recorder starts here for the same reason.
      engine::Analytics::current().clear_recent();
      MessageRecorder rec({SendType::RefreshShow, SendType::RefreshBeg});
      if (input == Input::TapTap) {
        TapTap(pick(c.from), pick(c.to));
      } else if (input == Input::DragWithTaps) {
        // Away from the press first: a drag back onto the slot it left is no tap.
        Press(At(pick(c.from)));
        Move(At(pick(c.from)) + engine::Vec2(0.f, 80.f));
        Release(At(pick(c.to)));
      } else {
        Drag(pick(c.from), pick(c.to));
      }
      Run(0.3f);
      EXPECT_EQ(Slots(*w), c.slots);
      EXPECT_EQ(Model(), c.model);
      EXPECT_EQ(rec.messages(), c.messages);
      EXPECT_EQ(Events(), c.events);
      // The tip's text is read only while the tip is visible and not scaled to nothing. Otherwise
      // it counts as "", which is what rows without a tip expect.
      const bool tipShown = Shown(hud_->tips()) && hud_->tips()->local_scale().x > 0.f;
      EXPECT_EQ(tipShown ? hud_->tipsText()->text() : std::string(), c.tip);
      // Neither a drag nor a picked copy may be left waiting, whether the drop was carried out or
      // refused.
      EXPECT_FALSE(w->canFollow());
      EXPECT_FALSE(w->tapPicked());
      // Whatever the drop did, the dragged content is back in a slot at rest.
      for (const ShowRoomItem& s : w->showList()) EXPECT_FALSE(s.following() || s.picked());
      for (const ShowRoomItem& s : w->pageList().front().showItemList()) {
        EXPECT_FALSE(s.following() || s.picked());
        EXPECT_EQ(s.root()->anchored_position(), engine::Vec2(0.f));
      }
    }
}

// A slot without an item has a null itemInfo, so empty slots on the page are not counted.
int Filled(const BegPageItem& page) {
  int n = 0;
  for (const ShowRoomItem& s : page.showItemList()) n += s.itemInfo() != nullptr ? 1 : 0;
  return n;
}
// Counts active buttons rather than the length of the list, which may also hold hidden ones.
int ShownButtons(ShowRoomWindow& w) {
  int n = 0;
  for (const auto& b : w.btnList()) n += b->itemGO()->active_self() ? 1 : 0;
  return n;
}

// The page count is the copies divided by 15, rounded up, with at least one page. So 0 copies
// still give one empty page, 30 give exactly two full ones and no empty third, and 31 start a
// third page with a single copy.
TEST_F(ShowRoomWindowTest, TheBagHasOnePageForEveryFifteenCopiesAndAButtonForEachPage) {
  struct Case {
    int copies;
    std::vector<int> filled;  // copies shown per page
  };
  for (const Case& c : {Case{0, {0}}, Case{16, {15, 1}}, Case{30, {15, 15}}, Case{31, {15, 15, 1}}}) {
    SCOPED_TRACE(c.copies);
    TearDown();
    SetUp();
    BattleMgr::Instance().SetGuideIndex(16);
    Give(tea_, 1, c.copies);
    ShowRoomWindow* w = OpenRoom();
    ASSERT_EQ(w->pageList().size(), c.filled.size());
    for (std::size_t p = 0; p < c.filled.size(); ++p) EXPECT_EQ(Filled(w->pageList()[p]), c.filled[p]);
    // Page 1's one copy of 16 sits in its first slot.
    if (c.copies == 16) {
      EXPECT_NE(w->pageList()[1].showItemList()[0].itemInfo(), nullptr);
    }
    EXPECT_EQ(ShownButtons(*w), static_cast<int>(c.filled.size()));
    EXPECT_TRUE(w->btnList()[0]->itemGO()->active_self());
  }
}

// Twenty copies over pages of 15: the first page takes the ten bowls and five vases, the second
// the other five vases, with ten slots left empty.
TEST_F(ShowRoomWindowTest, CopiesFillThePagesKindByKindInTableOrder) {
  BattleMgr::Instance().SetGuideIndex(16);
  Give(vase_, 1, 10);  // made first, yet the tea bowl comes first in the item table
  Give(tea_, 1, 10);
  ShowRoomWindow* w = OpenRoom();
  ASSERT_EQ(w->pageList().size(), 2u);
  std::string page0, page1;
  // The first letter is enough to tell the kinds apart, T for the tea bowl and C for the vase; an
  // empty slot gives a dash.
  for (const ShowRoomItem& s : w->pageList()[0].showItemList()) page0 += Describe(s).substr(0, 1);
  for (const ShowRoomItem& s : w->pageList()[1].showItemList()) page1 += Describe(s).substr(0, 1);
  EXPECT_EQ(page0, "TTTTTTTTTTCCCCC");
  EXPECT_EQ(page1, "CCCCC----------");
}

TEST_F(ShowRoomWindowTest, APageChangeSlidesTheBagIgnoresASecondOneAndIsKeptForTheNextOpening) {
  BattleMgr::Instance().SetGuideIndex(16);
  Give(tea_, 1, 40);
  // These 20 copies make the two pages of room 102, opened further down, while the 40 bowls make
  // three for the first room. Room 103 gets nothing and so has one page.
  Give(ItemMgr::Instance().GetInfoByIndex(201), 1, 20);
  ShowRoomWindow* w = OpenRoom();
  ASSERT_EQ(w->pageList().size(), 3u);
  TapControl(w->btnList()[2]->itemGO()->get_component<engine::Button>());  // page button 2
  EXPECT_TRUE(w->isChanging());
  // The page number changes at the start of the slide, not at its end, so isChanging() is what
  // tells whether the bag is still moving.
  EXPECT_EQ(w->curPage(), 2);
  // Pages away from the one shown wait outside the UI; the slide brings back those it passes.
  EXPECT_EQ(w->begRoot()->transform().child_count(), 3u);
  Send::SendMsg(SendType::ChangePage, {Arg(0)});  // while the first runs: ignored
  Run(0.3f);
  EXPECT_FALSE(w->isChanging());
  EXPECT_EQ(w->curPage(), 2);
  // Pages lie 750 units apart, so page 2 rests at -1500 and page 1 at -750.
  EXPECT_FLOAT_EQ(w->begRoot()->anchored_position().x, -1500.f);
  // Once the slide is over only the page shown stays under the bag's root; the others are detached
  // again.
  ASSERT_EQ(w->begRoot()->transform().child_count(), 1u);
  EXPECT_EQ(w->begRoot()->transform().child(0), &w->pageList()[2].itemGO()->transform());
  EXPECT_FALSE(w->pageList()[0].itemGO()->active_in_hierarchy());
  auto colour = [&](int i) {
    return w->pageRoot()
        ->child(static_cast<std::size_t>(i))
        ->game_object()
        .get_component<engine::Image>()
        ->color();
  };
  // Blue marks the button of the current page and grey the others.
  EXPECT_EQ(colour(2), (engine::Color{0x57 / 255.f, 0xA3 / 255.f, 0xDD / 255.f, 1.f}));
  EXPECT_EQ(colour(0), (engine::Color{0xCC / 255.f, 0xCC / 255.f, 0xCC / 255.f, 1.f}));
  Send::SendMsg(SendType::ChangePage, {Arg(1)});
  Run(0.3f);
  EXPECT_EQ(w->curPage(), 1);
  EXPECT_FLOAT_EQ(w->begRoot()->anchored_position().x, -750.f);

  // Room 2 has two pages: the bag stays on page 1, where the last opening left it.
  Mgr().CloseWindow<ShowRoomWindow>();
  // Lets the closing finish before the window is opened on another room.
  Run(0.3f);
  OpenRoom(102);
  EXPECT_EQ(w->curPage(), 1);
  EXPECT_FLOAT_EQ(w->begRoot()->anchored_position().x, -750.f);
  EXPECT_EQ(ShownButtons(*w), 2);
  // A room of one page cannot show page 1: the bag moves to its only page.
  Mgr().CloseWindow<ShowRoomWindow>();
  Run(0.3f);
  OpenRoom(103);
  EXPECT_EQ(w->curPage(), 0);
  EXPECT_FLOAT_EQ(w->begRoot()->anchored_position().x, 0.f);
}

// Each frame covers 80% of the distance still left, not of the whole way. For a finger 200 up, the
// first frame gives 160 and the next adds 80% of the remaining 40, which makes 192.
TEST_F(ShowRoomWindowTest, TheDraggedCopyMovesEightyPercentOfTheWayToTheFingerEachFrame) {
  BattleMgr::Instance().SetGuideIndex(16);
  Give(tea_, 1);
  ShowRoomWindow* w = OpenRoom();
  ShowRoomItem& slot = w->pageList().front().showItemList()[0];
  const engine::Vec2 a = At(slot);
  Press(a);
  ASSERT_TRUE(w->canFollow());
  // Read after the press, so that the distances below measure the move alone.
  const engine::Vec3 start = slot.root()->transform().position();
  Move(a + engine::Vec2(100.f, 200.f));
  engine::Vec3 now = slot.root()->transform().position();
  EXPECT_NEAR(now.x - start.x, 80.f, 0.5f);
  EXPECT_NEAR(now.y - start.y, 160.f, 0.5f);
  Frame();
  now = slot.root()->transform().position();
  EXPECT_NEAR(now.y - start.y, 192.f, 0.5f);
  // Released over no slot: the copy goes back.
  Release({0.f, 600.f});
  EXPECT_FALSE(w->canFollow());
  // The parent is checked along with the offset, because an offset of zero means the slot's centre
  // only under the slot's own item.
  EXPECT_EQ(slot.root()->transform().parent(), &slot.GetFirstItem()->transform());
  EXPECT_EQ(slot.root()->anchored_position(), engine::Vec2(0.f));
}

// Lays an object with the slots' tag, which no slot of the window owns, over a real slot. The
// press must log the failed lookup and leave the copy where it is.
TEST_F(ShowRoomWindowTest, ATaggedColliderOfNoSlotIsLoggedAndPicksNothing) {
  BattleMgr::Instance().SetGuideIndex(16);
  Give(tea_, 1);
  ShowRoomWindow* w = OpenRoom();
  ShowRoomItem& slot = w->pageList().front().showItemList()[0];
  engine::GameObject& stray = ui_->scene.create("Stray", &w->root()->transform());
  stray.add_component<engine::RectTransform>().set_size_delta({40.f, 40.f});
  stray.add_component<engine::UiCollider>();
  stray.set_tag("ShowRoomItem");
  stray.set_layer(engine::Layers::kUI);
  const engine::Vec3 p = slot.GetFirstItem()->transform().position();
  // Taking the root's position off the slot's turns it into an offset under the root, which puts
  // the stray right over the slot.
  stray.get_component<engine::RectTransform>()->set_anchored_position(
      {p.x - w->root()->transform().position().x, p.y - w->root()->transform().position().y});
  Frame();
  Press(At(slot));
  EXPECT_TRUE(log_->contains(engine::LogLevel::Error, "Unfind"));
  EXPECT_FALSE(w->canFollow());
  // Ends the press, so the pointer is not left held down when the test finishes.
  Release(At(slot));
}

TEST_F(ShowRoomWindowTest, OnlyTheFirstMergeEverClosesTheDialog) {
  BattleMgr::Instance().SetGuideIndex(16);
  // The flag must still be set at the start, or the first drag would prove nothing about the first
  // merge.
  ASSERT_TRUE(BattleMgr::Instance().FirstMix());
  Give(tea_, 1, 4);
  ShowRoomWindow* w = OpenRoom();
  Mgr().OpenWindow<DialogWindow>();
  // The same slots are read again after each merge, as the bag refills them in place. Lower levels
  // come first, so slots 0 and 1 hold the two level-1 copies after the first merge.
  auto& bag = w->pageList().front().showItemList();
  Drag(bag[0], bag[1]);
  // The slot that took the merge bursts, over the refresh of the bag, then the burst hides.
  EXPECT_TRUE(bag[1].mixFX()->game_object().active_self());
  Run(0.7f);
  EXPECT_FALSE(bag[1].mixFX()->game_object().active_self());
  EXPECT_FALSE(BattleMgr::Instance().FirstMix());
  EXPECT_FALSE(Mgr().IsOpen("DialogWindow"));
  // Opened again to show that a second merge, with the flag now cleared, leaves the dialog alone.
  Mgr().OpenWindow<DialogWindow>();
  Drag(bag[0], bag[1]);  // the two level-1 copies left
  EXPECT_EQ(Counts(tea_), "0/2/0/0/0");
  EXPECT_TRUE(Mgr().IsOpen("DialogWindow"));
}

// The press on the copy moves step 9 to 10, the drop on the stand 10 to 11 and the close button 11
// to 12. The hand goes along, from the copy to the close button, and is hidden at the end.
TEST_F(ShowRoomWindowTest, TutorialStepsNineToTwelvePointTheHandAndAdvanceWithTheGestures) {
  BattleMgr& battle = BattleMgr::Instance();
  battle.SetGuideIndex(9);
  Give(tea_, 1);
  MessageRecorder rec({SendType::SetGuide, SendType::RefreshGuide});
  ShowRoomWindow* w = OpenRoom();
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"SetGuide[true]"});
  ASSERT_TRUE(Shown(&hud_->guide()->transform()));
  ShowRoomItem& copy = w->pageList().front().showItemList()[0];
  EXPECT_NEAR(hud_->guide()->transform().position().x, At(copy).x, 1.f);
  // It began sliding up towards the first stand as the window came to rest.
  EXPECT_NEAR(hud_->guide()->transform().position().y, At(copy).y, 15.f);
  Run(0.75f);  // half way of the slide towards the first stand
  EXPECT_GT(hud_->guide()->transform().position().y, At(copy).y + 50.f);

  rec.clear();
  Press(At(copy));
  EXPECT_EQ(battle.GuideIndex(), 10);
  Release(At(w->showList()[0]));
  EXPECT_EQ(battle.GuideIndex(), 11);
  // Cleared before the press, so the press and the drop together send this one message.
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"SetGuide[true]"});
  EXPECT_TRUE(HandBeside(w->GetClsoeBtn()));
  EXPECT_EQ(tea_->ItemShowingLevel(), 1);

  rec.clear();
  TapControl(w->btnClose());
  EXPECT_EQ(battle.GuideIndex(), 12);
  // The guide is hidden first and refreshed second, in the order seen after the purchase at step
  // 7.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SetGuide[false]", "RefreshGuide[]"}));
  EXPECT_FALSE(Shown(&hud_->guide()->transform()));
  EXPECT_FALSE(Mgr().IsOpen("ShowRoomWindow"));
}

TEST_F(ShowRoomWindowTest, ATappedCopyWaitsLiftedUntilATapOffItsPlacePutsItBack) {
  BattleMgr::Instance().SetGuideIndex(16);
  Give(tea_, 1, 16);  // two pages, so the page buttons show
  ShowRoomWindow* w = OpenRoom();
  ShowRoomItem& copy = w->pageList().front().showItemList()[0];
  engine::Image* slotImage = copy.GetFirstItem()->get_component<engine::Image>();
  // Remembered before any pick, because a picked copy recolours its slot and putting it back must
  // restore this very colour.
  const engine::Color bagColour = slotImage->color();
  // Without the setting a tap drops the copy on itself: nothing waits.
  TapAt(At(copy));
  EXPECT_FALSE(w->canFollow() || w->tapPicked() || copy.picked());

  // From here on a tap picks the copy up instead of dropping it on itself.
  SettingInfo::Instance().SetTapTap(true);
  struct Cancel {
    const char* name;
    std::function<void()> tap;
  };
  // The page button comes last, because it leaves the bag on page 1 while the other taps need the
  // slots of page 0 in view.
  const std::vector<Cancel> cancels = {
      {"a tap on the copy itself", [&] { TapAt(At(copy)); }},
      // The gap between two slots of a row is on the window but on no slot.
      {"a tap between two slots",
       [&] { TapAt((At(copy) + At(w->pageList().front().showItemList()[1])) * 0.5f); }},
      {"a tap on a page button",
       [&] {
         const engine::Vec3 b = w->btnList()[1]->itemGO()->transform().position();
         TapAt({b.x, b.y});
       }},
  };
  for (const Cancel& c : cancels) {
    SCOPED_TRACE(c.name);
    // Each round picks the same copy again, which works only if the round before really put it
    // back.
    TapAt(At(copy));
    ASSERT_TRUE(w->tapPicked());
    Run(0.5f);  // it waits as long as the player takes
    EXPECT_TRUE(copy.picked());
    const engine::Transform& content = copy.root()->transform();
    EXPECT_NEAR(content.position().y - At(copy).y, ShowRoomItem::kPickLift, 0.5f);
    EXPECT_NEAR(content.position().x, At(copy).x, 0.5f);
    // Only a lower bound is checked, since the scale may be above kPickScale at this moment.
    EXPECT_GE(content.local_scale().x, ShowRoomItem::kPickScale);
    EXPECT_EQ(slotImage->color(), UiUtil::HexColor(ShowRoomItem::kPickedColor));
    c.tap();
    Run(0.3f);
    EXPECT_FALSE(w->tapPicked() || w->canFollow() || copy.picked());
    EXPECT_EQ(content.parent(), &copy.GetFirstItem()->transform());
    EXPECT_EQ(copy.root()->anchored_position(), engine::Vec2(0.f));
    EXPECT_FLOAT_EQ(content.local_scale().x, 1.f);
    EXPECT_EQ(slotImage->color(), bagColour);
    // All 16 copies are still in the bag and none is on show, so a cancelled pick never reached
    // the model.
    EXPECT_EQ(Model(), "0 16/0/0/0/0 0/0/0/0/0");
  }
  EXPECT_EQ(w->curPage(), 1);  // the page button did its own work too
}

TEST_F(ShowRoomWindowTest, WithTapsTheHandTapsTheCopyThenTheStandAndTapsAdvanceTheSteps) {
  BattleMgr& battle = BattleMgr::Instance();
  battle.SetGuideIndex(9);
  SettingInfo::Instance().SetTapTap(true);
  Give(tea_, 1);
  ShowRoomWindow* w = OpenRoom();
  ShowRoomItem& copy = w->pageList().front().showItemList()[0];
  ShowRoomItem& stand = w->showList()[0];
  // Compares the text's id and not its wording, so the check does not depend on the language.
  EXPECT_EQ(UiUtil::GetChildControl<engine::Text>(&w->game_object(), "Root/BagLabel")->text_id(),
            "exhibit.bag.tap");
  const engine::Transform& hand = hud_->guide()->transform();
  ASSERT_TRUE(Shown(&hand));
  EXPECT_EQ(hud_->guide()->get_component<engine::Animator>()->current_clip(), "Click");
  // Reads the hand's position afresh on each call and allows less than one unit of error on either
  // axis.
  auto near = [&](engine::Vec2 at) {
    return std::abs(hand.position().x - at.x) < 1.f && std::abs(hand.position().y - at.y) < 1.f;
  };
  EXPECT_TRUE(near(At(copy)));
  // The hand is sampled 1.0, 1.8 and 3.4 s after the first check and must be at the copy, the
  // stand and the copy again. The moments at which it changes over are not fixed more closely than
  // that.
  Run(1.f);  // still tapping the copy
  EXPECT_TRUE(near(At(copy)));
  Run(0.8f);  // then the stand
  EXPECT_TRUE(near(At(stand)));
  Run(1.6f);  // and the copy again
  EXPECT_TRUE(near(At(copy)));

  TapAt(At(copy));
  // The first tap counts as the press did in the drag version, and the tap on the stand as the
  // drop.
  EXPECT_EQ(battle.GuideIndex(), 10);
  TapAt(At(stand));
  EXPECT_EQ(battle.GuideIndex(), 11);
  EXPECT_EQ(tea_->ItemShowingLevel(), 1);
  EXPECT_TRUE(HandBeside(w->GetClsoeBtn()));
  // Switched off over the window, its label says drag at once.
  SettingInfo::Instance().SetTapTap(false);
  EXPECT_EQ(UiUtil::GetChildControl<engine::Text>(&w->game_object(), "Root/BagLabel")->text_id(),
            "exhibit.bag");
}

TEST_F(ShowRoomWindowTest, TheSpeechBoxWaitsAboveTheWindowWhileItIsOpen) {
  BattleMgr::Instance().SetGuideIndex(16);
  Mgr().OpenWindow<DialogWindow>();
  Run(0.3f);
  auto* box = DialogWindow::Instance()->guide()->game_object().get_component<engine::RectTransform>();
  // Saved before the exhibition window opens, to compare with the box's place after it closes.
  const engine::Vec2 anchor = box->anchor_min(), pos = box->anchored_position();
  ShowRoomWindow* w = OpenRoom();
  // Clear of the window's panel, which reaches 900 units up from the bottom.
  const float screenTop = engine::UiScreen::current().height_units() / 2.f;
  EXPECT_LT(box->transform().position().y - 115.f, screenTop);
  EXPECT_GT(box->transform().position().y - 115.f, -screenTop + 900.f);
  TapControl(w->btnClose());
  // Checked without a further Run, so the box has to be back as soon as the close tap is handled.
  EXPECT_EQ(box->anchor_min(), anchor);
  EXPECT_EQ(box->anchored_position(), pos);
}

}  // namespace
}  // namespace curio::testing
