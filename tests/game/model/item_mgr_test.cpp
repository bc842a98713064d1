// The collection: look-ups, base income, bag totals per room and the save on quit.
#include "game/model/item_mgr.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/ref_item.h"
#include "tests/common/game_state_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

// Exercises the whole collection over four kinds in two rooms. The fixture fills the table but
// leaves Init to the tests, because stored counts and displayed levels must be written before the
// kinds are built from them. After Init the tests ask ItemMgr for look-ups and sums, or change a
// kind and ask again. Saving is reached by message, as on a real quit.
class ItemMgrTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // Clock (205) stands before Fan (201) on purpose, so that table order can be told from index
    // order.
    const struct {
      int index;
      const char* name;
      int room;
    } rows[] = {{101, "Vase", 1}, {102, "Bowl", 1}, {205, "Clock", 2}, {201, "Fan", 2}};
    for (const auto& row : rows) {
      auto r = std::make_unique<RefItem>();
      r->Index = row.index;
      r->Name = row.name;
      r->RoomId = row.room;
      r->PieceCount = 2;
      RefItem::cacheMap.Set(row.index, std::move(r));
    }
  }
  ItemMgr& items() { return ItemMgr::Instance(); }
};

// Unknown names and indexes answer null and a room without kinds gives an empty list, so callers
// have to check single look-ups.
TEST_F(ItemMgrTest, KindsFollowTheTableAndAreFoundByNameIndexAndRoom) {
  items().Init();
  ASSERT_EQ(items().infoList().size(), 4u);
  EXPECT_EQ(items().infoList()[2]->Name(), "Clock");
  EXPECT_EQ(items().GetInfoByName("Fan")->Index(), 201);
  EXPECT_EQ(items().GetInfoByIndex(102)->Name(), "Bowl");
  EXPECT_EQ(items().GetInfoByName("None"), nullptr);
  EXPECT_EQ(items().GetInfoByIndex(999), nullptr);
  const auto room2 = items().GetListByRoomId(2);
  ASSERT_EQ(room2.size(), 2u);
  EXPECT_EQ(room2[0]->Index(), 205);
  EXPECT_EQ(room2[1]->Index(), 201);
  EXPECT_EQ(items().GetListByRoomIndex(1).size(), 2u);
  EXPECT_TRUE(items().GetListByRoomId(7).empty());
}

// Copies in the bag earn nothing. On display the Vase at level 1 gives 2 points, 2 x 0.05 = 0.1,
// and the Clock at level 2 adds 12.
TEST_F(ItemMgrTest, BaseIncomeIsAPointSumTimesFivePercent) {
  Store().set_string("LEVEL_COUNT_Vase", "1/0/0/0/0");
  Store().set_string("LEVEL_COUNT_Clock", "0/1/0/0/0");
  items().Init();
  EXPECT_EQ(items().GetIncomeInSecond(), 0.0);
  items().GetInfoByIndex(101)->SetShow(1);
  EXPECT_DOUBLE_EQ(items().GetIncomeInSecond(), 0.1);
  items().GetInfoByIndex(205)->SetShow(2);
  EXPECT_DOUBLE_EQ(items().GetIncomeInSecond(), 0.7);  // (2 + 12) x 0.05
  EXPECT_DOUBLE_EQ(items().GetInfoByIndex(205)->GetIncome(), 0.6);
}

TEST_F(ItemMgrTest, CheckShowLogsAnUnknownKind) {
  Store().set_int("ITEM_SHOWING_LEVEL_Fan", 3);
  items().Init();
  EXPECT_TRUE(items().CheckShow(201));
  EXPECT_FALSE(items().CheckShow(101));
  engine::LogCapture log;
  EXPECT_FALSE(items().CheckShow(999));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Unfind:999"));
}

// Room 1 holds 1 + 2 = 3. Room 2 holds 4 + 1 from the Clock and 1 from the Fan, whose displayed
// copy is left out.
TEST_F(ItemMgrTest, BagTotalsCountOnlyTheRoomsKinds) {
  Store().set_string("LEVEL_COUNT_Vase", "1/2/0/0/0");
  Store().set_string("LEVEL_COUNT_Clock", "0/0/4/0/1");
  Store().set_string("LEVEL_COUNT_Fan", "1/0/0/0/0");
  Store().set_int("ITEM_SHOWING_LEVEL_Fan", 2);  // on display: not in the bag
  items().Init();
  EXPECT_EQ(items().GetCountAll(1), 3);
  EXPECT_EQ(items().GetCountAll(2), 6);
  EXPECT_EQ(items().GetCountAll(3), 0);
}

// Removing one key and spoiling another shows that the message writes the lists held in memory
// over whatever the store has.
TEST_F(ItemMgrTest, SaveGameWritesEveryKindsLists) {
  items().Init();
  Store().delete_key("PIECE_COUNT_DATA_Fan");
  Store().set_string("LEVEL_COUNT_Vase", "stale");
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_Fan"), "0/0");
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_Vase"), "0/0/0/0/0");
  // After Clear the message must no longer reach the kinds, so the spoiled value stays.
  items().Clear();
  Store().set_string("LEVEL_COUNT_Vase", "stale");
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_Vase"), "stale");
}

// The level 3 copy leaves the bag and the level 1 copy from the display returns to it, so
// 0/0/1/0/0 becomes 1/0/0/0/0.
TEST_F(ItemMgrTest, ChangeShowGoesToTheKind) {
  Store().set_string("LEVEL_COUNT_Bowl", "0/0/1/0/0");
  Store().set_int("ITEM_SHOWING_LEVEL_Bowl", 1);
  items().Init();
  ItemInfo& bowl = *items().GetInfoByIndex(102);
  items().ChangeShow(bowl, 1, 3);
  EXPECT_EQ(bowl.ItemShowingLevel(), 3);
  EXPECT_EQ(bowl.CountList(), (std::vector<int>{1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace curio
