// One item kind: construction from the store, repairs, pieces, display and merges, and that
// every change reaches the store at once.
#include "game/model/item_info.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/ref_item.h"
#include "game/economy/grade_mgr.h"
#include "game/model/item_mgr.h"
#include "tests/common/game_state_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Drives single item kinds from a three-row table and compares their bag of five levels, piece
// slots and displayed level with the stored strings, the recorded messages and the analytics
// events. The tests reach a kind through ItemMgr, which builds it from its table row and its store
// keys. To start from a given state, a test writes those keys and calls Relaunch, because a kind
// reads them when the collection is built. Fetch the kind again after a Relaunch, since the old
// collection has been dropped.
class ItemInfoTest : public testing::GameStateTest {
 protected:
  // The rows must be in the table before Init, which builds one kind per row. A row added later,
  // as in the points test, needs a Relaunch.
  void SetUp() override {
    GameStateTest::SetUp();
    AddRecord(101, "Vase", 1, 3);
    AddRecord(102, "Bowl", 1, 2);
    AddRecord(205, "Clock", 2, 4);
    ItemMgr::Instance().Init();
  }
  // The piece count fixes the number of slots, so 3 gives a stored list such as "0/0/0". The table
  // takes ownership of the record.
  static void AddRecord(int index, const char* name, int room, int pieces) {
    auto r = std::make_unique<RefItem>();
    r->Index = index;
    r->Name = name;
    r->RoomId = room;
    r->PieceCount = pieces;
    RefItem::cacheMap.Set(index, std::move(r));
  }
  // Starts the collection again from the store, as the next launch would.
  static void Relaunch() {
    // The store and the reference table outlive this, so the new collection sees what the old one
    // had written.
    DropAllSingletonsForTests();
    ItemMgr::Instance().Init();
  }
  // The index must be in the table: GetInfoByIndex answers null for an unknown one, and the result
  // is dereferenced here.
  static ItemInfo& Kind(int index) { return *ItemMgr::Instance().GetInfoByIndex(index); }
  static std::vector<int> Levels(const ItemInfo& k) { return k.CountList(); }
};

// The piece list is written at the first start, while the level list has no key until a copy count
// changes.
TEST_F(ItemInfoTest, FirstStartWritesZeroPiecesAtOnceAndHasAnEmptyBag) {
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_Vase"), "0/0/0");
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_Clock"), "0/0/0/0");
  EXPECT_FALSE(Store().has("LEVEL_COUNT_Vase"));
  EXPECT_EQ(Levels(Kind(101)), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Kind(101).PieceCountList(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Kind(101).ItemShowingLevel(), 0);
  EXPECT_FALSE(Kind(101).IsUnlock());
  EXPECT_FALSE(Kind(101).ItemCanShowTable());
}

// Slots go to 2/1/1 and a repair takes one piece from each, leaving 1/0/0, so a second repair has
// to wait for slots 1 and 2.
TEST_F(ItemInfoTest, FirstRepairUnlocksRaisesTheGradeAndReportsInOrder) {
  ItemInfo& vase = Kind(101);
  for (int i = 0; i < 3; ++i) vase.AddPiece(true, i);
  vase.AddPiece(true, 0);
  ASSERT_TRUE(vase.CheckCanFix());
  MessageRecorder rec({SendType::GradeChange});
  vase.AddItem();
  EXPECT_TRUE(vase.IsUnlock());
  EXPECT_EQ(Store().get_int("IS_UNLOCK_Vase"), 1);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"GradeChange[]"});
  EXPECT_EQ(Events(), (std::vector<std::string>{"UnlockItem:101", "GetItem:101"}));
  EXPECT_EQ(Levels(vase), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(vase.PieceCountList(), (std::vector<int>{1, 0, 0}));
  EXPECT_FALSE(vase.CheckCanFix());

  // Without this the events of the first repair would still be in the list compared below.
  engine::Analytics::current().clear_recent();
  for (int i = 1; i < 3; ++i) vase.AddPiece(true, i);
  vase.AddItem();  // the second repair neither unlocks nor grades
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"GetItem:101"});
  EXPECT_EQ(Levels(vase), (std::vector<int>{2, 0, 0, 0, 0}));
  EXPECT_EQ(vase.PieceCountList(), (std::vector<int>{0, 0, 0}));
}

// Pieces 1/1/2 less one per slot give 0/0/1, and both lists must already be in the store when the
// repair returns.
TEST_F(ItemInfoTest, RepairsAndPiecesSurviveAGameKilledBeforeItSaves) {
  ItemInfo& vase = Kind(101);
  for (int i = 0; i < 3; ++i) vase.AddPiece(true, i);
  vase.AddPiece(true, 2);
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_Vase"), "1/1/2");
  vase.AddItem();
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_Vase"), "1/0/0/0/0");
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_Vase"), "0/0/1");
  Relaunch();  // no SaveGame
  EXPECT_EQ(Levels(Kind(101)), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(Kind(101).PieceCountList(), (std::vector<int>{0, 0, 1}));
}

// The flag does not follow the count: slot 3 goes from 1 back to 0 and the table stays visible.
TEST_F(ItemInfoTest, TheFirstPieceShowsTheRepairTableForGood) {
  ItemInfo& clock = Kind(205);
  clock.AddPiece(true, 3);
  EXPECT_TRUE(clock.ItemCanShowTable());
  EXPECT_EQ(Store().get_int("ITEM_CAN_SHOWTABLE_Clock"), 1);
  clock.AddPiece(false, 3);
  clock.AddPiece(true, 0);
  EXPECT_TRUE(clock.ItemCanShowTable());
  EXPECT_EQ(clock.PieceCountList(), (std::vector<int>{1, 0, 0, 0}));
}

// Three pieces mean slots 0 to 2, so 3 and -1 are the nearest values outside on either side.
TEST_F(ItemInfoTest, APieceSlotOutOfRangeIsLoggedAndChangesNothing) {
  engine::LogCapture log;
  Kind(101).AddPiece(true, 3);
  Kind(101).AddPiece(true, -1);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
  EXPECT_EQ(Kind(101).PieceCountList(), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(Kind(101).ItemCanShowTable());
}

// A negative entry becomes 0 by itself and its neighbours keep their values. The second number is
// the smallest 32-bit int, which has no positive counterpart, and must be logged unchanged.
TEST_F(ItemInfoTest, NegativeStoredCountsReadZeroWithTheirKey) {
  Store().set_string("LEVEL_COUNT_Vase", "-3/1/0/0/0");
  Store().set_string("PIECE_COUNT_DATA_Vase", "1/-2147483648/0");
  engine::LogCapture log;
  Relaunch();
  EXPECT_EQ(Levels(Kind(101)), (std::vector<int>{0, 1, 0, 0, 0}));
  EXPECT_EQ(Kind(101).PieceCountList(), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "LEVEL_COUNT_Vase: negative count -3"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "PIECE_COUNT_DATA_Vase: negative count -2147483648"));
}

// Starts the Vase with two copies each of levels 1, 2 and 5, enough to display, swap and merge,
// and to try a merge at the top level.
class ItemDisplayTest : public ItemInfoTest {
 protected:
  void SetUp() override {
    ItemInfoTest::SetUp();
    Store().set_string("LEVEL_COUNT_Vase", "2/2/0/0/2");
    Relaunch();
  }
};

// A displayed copy is out of the bag: showing level 2 turns 2/2/0/0/2 into 2/1/0/0/2, and
// cancelling puts it back. The five calls send one message each.
TEST_F(ItemDisplayTest, ShowCancelAndChangeKeepTheCopiesAndAreStoredAtOnce) {
  ItemInfo& vase = Kind(101);
  MessageRecorder rec({SendType::ShowItemChange});
  vase.SetShow(2);
  EXPECT_EQ(vase.ItemShowingLevel(), 2);
  EXPECT_EQ(Store().get_int("ITEM_SHOWING_LEVEL_Vase"), 2);
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_Vase"), "2/1/0/0/2");
  // The swap returns the level 2 copy and takes a level 5 one in a single call, with one message
  // and one event.
  vase.ChangeShow(2, 5);
  EXPECT_EQ(Levels(vase), (std::vector<int>{2, 2, 0, 0, 1}));
  EXPECT_EQ(vase.ItemShowingLevel(), 5);
  vase.CancelShow(5);
  vase.SetShow(2);
  vase.CancelShow(2);
  EXPECT_EQ(Levels(vase), (std::vector<int>{2, 2, 0, 0, 2}));
  EXPECT_EQ(vase.ItemShowingLevel(), 0);
  EXPECT_EQ(rec.messages().size(), 5u);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ShowItem:101:2", "ChangeShowItem:101:5", "CancelShow:101",
                                                "ShowItem:101:2", "CancelShow:101"}));
  Relaunch();
  EXPECT_EQ(Levels(Kind(101)), (std::vector<int>{2, 2, 0, 0, 2}));
}

// In the bag, two level 1 copies become one of level 2, so 2/2/0/0/2 turns into 0/3/0/0/2.
TEST_F(ItemDisplayTest, MergesTakeTwoCopiesIntoOneOfTheNextLevel) {
  ItemInfo& vase = Kind(101);
  EXPECT_TRUE(vase.LevelUp(1, false));
  EXPECT_EQ(Levels(vase), (std::vector<int>{0, 3, 0, 0, 2}));
  vase.SetShow(2);
  MessageRecorder rec({SendType::ShowItemChange});
  // The displayed copy is one of the two merged, so the bag pays just one: showing level 2 had
  // left two there, and one remains.
  EXPECT_TRUE(vase.LevelUp(2, true));  // a bag copy onto the displayed one
  EXPECT_EQ(vase.ItemShowingLevel(), 3);
  EXPECT_EQ(Levels(vase), (std::vector<int>{0, 1, 0, 0, 2}));
  EXPECT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_Vase"), "0/1/0/0/2");
  EXPECT_EQ(Events(), std::vector<std::string>{"ShowItem:101:2"});  // merges report nothing
}

// A refused merge answers false, logs one error and leaves bag and display alone. The one level 5
// copy missing from the bag is the one on display.
TEST_F(ItemDisplayTest, MergingTwoLevelFiveCopiesIsRefused) {
  ItemInfo& vase = Kind(101);
  engine::LogCapture log;
  EXPECT_FALSE(vase.LevelUp(5, false));
  vase.SetShow(5);
  EXPECT_FALSE(vase.LevelUp(5, true));
  EXPECT_FALSE(vase.LevelUp(1, true));  // the displayed copy is not level 1
  EXPECT_FALSE(vase.LevelUp(0, false));
  EXPECT_EQ(Levels(vase), (std::vector<int>{2, 2, 0, 0, 1}));
  EXPECT_EQ(vase.ItemShowingLevel(), 5);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 4u);
}

// The displayed copy counts too: one shown and one in the bag give no hint, one shown and two in
// the bag do.
TEST_F(ItemDisplayTest, MergeHintNeedsThreeCopiesOfOneLevel) {
  ItemInfo& vase = Kind(101);
  EXPECT_FALSE(vase.CheckSame());  // two of level 1, two of level 2
  vase.SetShow(1);
  vase.CancelShow(1);
  Store().set_string("LEVEL_COUNT_Bowl", "2/0/0/0/0");
  Relaunch();
  EXPECT_FALSE(Kind(102).CheckSame());
  Kind(102).SetShow(1);  // one on display, one in the bag
  EXPECT_FALSE(Kind(102).CheckSame());
  // SetShow took one copy out of the bag, so the count is put back to 2 to reach three with the
  // displayed one.
  Store().set_string("LEVEL_COUNT_Bowl", "2/0/0/0/0");
  Store().set_int("ITEM_SHOWING_LEVEL_Bowl", 1);
  Relaunch();
  EXPECT_TRUE(Kind(102).CheckSame());
  EXPECT_TRUE(ItemMgr::Instance().CheckSame(1));
  EXPECT_FALSE(ItemMgr::Instance().CheckSame(2));
}

// The argument is a level, and a kind with nothing on display has no show points and earns
// nothing.
TEST_F(ItemInfoTest, PointsFollowRoomAndPosition) {
  EXPECT_EQ(Kind(101).GetGreatPoint(1), 2);
  EXPECT_EQ(Kind(205).GetGreatPoint(2), 12);
  AddRecord(305, "Lamp", 3, 1);
  AddRecord(505, "Crown", 5, 1);
  Relaunch();
  EXPECT_EQ(Kind(305).GetGreatPoint(3), 18);
  EXPECT_EQ(Kind(505).GetGreatPoint(5), 30);
  EXPECT_EQ(Kind(505).GetShowPoint(), 0);
  EXPECT_EQ(Kind(505).GetIncome(), 0.0);
}

// The unreadable "x" counts as 0, a short list is filled with zeros, a long one loses its tail,
// and level 9, beyond the five that exist, means nothing on display.
TEST_F(ItemInfoTest, StoredStateThatDoesNotFitIsLoggedAndRepaired) {
  Store().set_string("LEVEL_COUNT_Vase", "1/x/3");
  Store().set_string("PIECE_COUNT_DATA_Vase", "4/5/6/7");
  Store().set_int("ITEM_SHOWING_LEVEL_Bowl", 9);
  engine::LogCapture log;
  Relaunch();
  EXPECT_EQ(Levels(Kind(101)), (std::vector<int>{1, 0, 3, 0, 0}));
  EXPECT_EQ(Kind(101).PieceCountList(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(Kind(102).ItemShowingLevel(), 0);
  EXPECT_GE(log.count(engine::LogLevel::Error), 4u);
}

}  // namespace
}  // namespace curio
