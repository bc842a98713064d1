// Exhibition areas: saved flags and show lists, routing to a kind's room, room prices and
// purchase, and the visitors' stop points.
#include "game/model/area_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/ref_item.h"
#include "game/economy/currency_mgr.h"
#include "game/model/item_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

class AreaMgrTest : public testing::GameFixture {
 protected:
  static ItemInfo* Item(int index) { return ItemMgr::Instance().GetInfoByIndex(index); }
  // Dereferences the result, so it takes only the indexes 101 to 105; others, such as 106, give
  // null.
  static AreaItemInfo& Area(int index) { return *AreaMgr::Instance().GetAreaByIndex(index); }
};

TEST_F(AreaMgrTest, FirstStartHasFiveEmptyLockedRooms) {
  const auto& list = AreaMgr::Instance().areaInfoList();
  ASSERT_EQ(list.size(), 5u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->Index(), 101 + static_cast<int>(i));
    EXPECT_EQ(list[i]->ShowData(), "0/0/0/0/0");
    EXPECT_TRUE(list[i]->ShowList().empty());
    EXPECT_FALSE(list[i]->IsMapUnlock());
    EXPECT_FALSE(list[i]->AreaUnlock());
  }
  // The SaveGame message makes the rooms write their data, even when nothing has been put on show.
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(Store().get_string("AREA_SHOW_DATA_101"), "0/0/0/0/0");
  EXPECT_EQ(AreaMgr::Instance().GetAreaByIndex(106), nullptr);
}

TEST_F(AreaMgrTest, ShowListsAreStoredAsTheyChangeAndReadBackInStandOrder) {
  AreaMgr& areas = AreaMgr::Instance();
  // The manager picks the room from the kind: 101, 102 and 104 go to room 101, and 203 goes to
  // room 102.
  EXPECT_TRUE(areas.SetShow(Item(101)));
  EXPECT_TRUE(areas.SetShow(Item(102)));
  EXPECT_TRUE(areas.SetShow(Item(104)));
  EXPECT_TRUE(areas.SetShow(Item(203)));
  // Written without a SaveGame: a game killed now keeps its stands.
  EXPECT_EQ(Store().get_string("AREA_SHOW_DATA_101"), "101/102/104/0/0");
  EXPECT_EQ(Store().get_string("AREA_SHOW_DATA_102"), "203/0/0/0/0");
  areas.CancelShow(Item(102));
  // Removal closes the gap: 104 moves from position 2 to position 1, and zeros fill the string up
  // to five stands.
  EXPECT_EQ(Store().get_string("AREA_SHOW_DATA_101"), "101/104/0/0/0");
  EXPECT_EQ(Area(101).GetShowItem(1), Item(104));
  EXPECT_EQ(Area(101).GetShowItem(2), nullptr);

  // Everything below is looked up again through the managers, so it checks what was read back from
  // the store.
  Restart();
  ASSERT_EQ(Area(101).ShowList().size(), 2u);
  EXPECT_EQ(Area(101).ShowList()[0], Item(101));
  EXPECT_EQ(Area(101).ShowList()[1], Item(104));
  EXPECT_EQ(Area(102).ShowList()[0], Item(203));
}

TEST_F(AreaMgrTest, AFullRoomRefusesAndAKindIsShownOnce) {
  AreaItemInfo& room = Area(101);
  for (int i = 101; i <= 105; ++i) EXPECT_TRUE(room.SetShow(Item(i)));
  // All five stands are taken, so the call fails and the list stays as it was.
  EXPECT_FALSE(room.SetShow(Item(201)));
  EXPECT_EQ(room.ShowList().size(), 5u);
  // Frees a stand first, so the next call has room to add 101 twice if duplicates were let in. The
  // last stand staying 0 shows that they are not.
  room.CancelShow(Item(103));
  EXPECT_TRUE(room.SetShow(Item(101)));  // already on a stand: stays where it is
  EXPECT_EQ(room.EncodeShowList(), "101/102/104/105/0");
}

TEST_F(AreaMgrTest, StoredStandsThatNameNoKindAreLoggedAndLeftOut) {
  Store().set_string("AREA_SHOW_DATA_101", "101/999/101/103/0");
  // Capturing starts before the relaunch because the bad entry is reported while the stored string
  // is read.
  engine::LogCapture log;
  Relaunch();
  EXPECT_TRUE(log.contains("999"));
  const auto& list = Area(101).ShowList();
  // Of "101/999/101/103/0", 999 names no kind, the second 101 is a repeat and 0 is an empty stand,
  // which leaves 101 and 103.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], Item(101));
  EXPECT_EQ(list[1], Item(103));
}

TEST_F(AreaMgrTest, UnlockingTheMapSquareIsStoredReportedAndAnnounced) {
  MessageRecorder rec({SendType::RefreshRoom});
  // Takes a position counted from 0, not a room index: 2 is room 103.
  AreaMgr::Instance().Unlock(2);
  EXPECT_TRUE(AreaMgr::Instance().CheckUnlock(2));
  EXPECT_EQ(Store().get_int("AREA_MAP_UNLOCK_103"), 1);
  EXPECT_EQ(Events().back(), "UnlockMap:103");
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"RefreshRoom[]"});
  engine::LogCapture log;
  // One past the last position, 4: it logs an error.
  AreaMgr::Instance().Unlock(5);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(AreaMgrTest, RoomPricesAndBuying) {
  EXPECT_EQ(Area(101).GetUpgradePrice(), 0.0);
  EXPECT_EQ(Area(102).GetUpgradePrice(), 500.0);
  EXPECT_EQ(Area(105).GetUpgradePrice(), 2000.0);

  MessageRecorder rec({SendType::GoldChange, SendType::UnlockRefreshArea});
  // The price equals the 500 gold in hand, so having exactly enough is sufficient.
  EXPECT_TRUE(Area(102).TryBuy());
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
  EXPECT_TRUE(Area(102).AreaUnlock());
  EXPECT_EQ(Store().get_int("AREA_UNLOCK_102"), 1);
  // The gold change is announced before the unlock, and the unlock carries position 1, not index
  // 102.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"GoldChange[500,0]", "UnlockRefreshArea[1]"}));
  EXPECT_EQ(Events().back(), "UnlockRoom:102");
  EXPECT_FALSE(Area(102).TryBuy());  // bought already
  EXPECT_FALSE(Area(103).TryBuy());  // 1000 > 0 gold
  EXPECT_FALSE(Area(103).AreaUnlock());
  // With 0 gold left, a price of 0 can still be paid.
  EXPECT_TRUE(Area(101).TryBuy());  // free
}

TEST_F(AreaMgrTest, UnlockListAndStops) {
  Area(101).SetAreaUnlock(true);
  Area(103).SetAreaUnlock(true);
  // Gives positions, so rooms 101 and 103 come back as 0 and 2.
  EXPECT_EQ(AreaMgr::Instance().GetUnlockList(), (std::vector<int>{0, 2}));
  // The answer depends on both arguments: 6 is accepted with 2 but refused with 0, while 5 is
  // accepted with 0.
  EXPECT_TRUE(AreaMgr::Instance().CheckStop(2, 6));
  EXPECT_FALSE(AreaMgr::Instance().CheckStop(0, 6));
  EXPECT_TRUE(AreaMgr::Instance().CheckStop(0, 5));
  EXPECT_FALSE(AreaMgr::Instance().CheckStop(7, 2));
}

TEST_F(AreaMgrTest, AKindOfNoRoomCannotBeShown) {
  RefItem ref;
  ref.Index = 701;
  ref.Name = "Stray";
  // Matches none of the five rooms, so the manager has nowhere to send the kind.
  ref.RoomId = 7;
  ref.PieceCount = 1;
  ItemInfo stray(ref);
  engine::LogCapture log;
  EXPECT_FALSE(AreaMgr::Instance().SetShow(&stray));
  EXPECT_TRUE(log.contains("Room is null"));
  // The refused call must not have changed any room's list.
  for (const auto& area : AreaMgr::Instance().areaInfoList()) EXPECT_TRUE(area->ShowList().empty());
}

}  // namespace
}  // namespace curio
