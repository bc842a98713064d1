// The world manager: its handlers, offline earnings, the ad boost and auto-collect.
#include "game/model/world_mgr.h"

#include <gtest/gtest.h>

#include "game/economy/currency_mgr.h"
#include "game/economy/economy_hooks.h"
#include "game/model/area_mgr.h"
#include "game/model/item_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Sends messages to the world manager and checks their effect on the ticket line, the currency and
// the warehouse. The managers are shared singletons on one message bus, so a message can have
// handlers in several of them, and these run in the order they registered. Tests that need an
// income call DisplayAllAtLevelFive() first, since without one offline time pays nothing. The
// boost and auto-collect run down with the frames that Run() plays.
class WorldMgrTest : public testing::GameFixture {
 protected:
  static ShowRoomInfo& Line() { return WorldMgr::Instance().worldInfo().showRoomInfo(); }
  static void DisplayAllAtLevelFive() {
    for (const auto& item : ItemMgr::Instance().infoList()) {
      // Sixteen repairs make one level-5 copy.
      for (int r = 0; r < 16; ++r) {
        for (int slot = 0; slot < static_cast<int>(item->PieceCountList().size()); ++slot)
          item->AddPiece(true, slot);
        item->AddItem();
      }
      // Merges go from level 1 upwards and halve the copies each time: 16, 8, 4, 2, 1. With fewer
      // repairs there would be no level-5 copy to show.
      for (int l = 1; l < 5; ++l)
        while (item->GetCount(l) >= 2) item->LevelUp(l, false);
      item->SetShow(5);
      AreaMgr::Instance().SetShow(item.get());
    }
  }
};

TEST_F(WorldMgrTest, EveryMessageHasItsHandler) {
  const SendType kinds[] = {
      SendType::OfflineTimeGain, SendType::TotalBoostMulChange, SendType::OpenBoost,
      SendType::SaveGame,        SendType::SetWareHouse,        SendType::StartCount,
      SendType::UpgradeLine,     SendType::ShowItemChange,      SendType::RefreshRepair,
      SendType::OpenAutoCollect, SendType::ResetIncomeTimer,    SendType::RefreshSellDic,
      SendType::OpenDoor,        SendType::RefreshIncome,       SendType::SearchAgain};
  for (SendType k : kinds) EXPECT_GE(Send::Instance().HandlerCount(k), 1u) << SendTypeName(k);
  WorldMgr::Instance().Clear();
  // What is left is the other managers' handlers: SaveGame (boost, items, areas), UpgradeLine
  // (currency), OfflineTimeGain (the welcome-back report).
  for (SendType k : kinds) {
    // After Clear() the numbers are exact. A world handler left registered would raise one of
    // them, and a new handler for these messages in another manager needs its count added here.
    const std::size_t left = Send::Instance().HandlerCount(k);
    const std::size_t others = k == SendType::SaveGame                                        ? 3u
                               : k == SendType::UpgradeLine || k == SendType::OfflineTimeGain ? 1u
                                                                                              : 0u;
    EXPECT_EQ(left, others) << SendTypeName(k);
  }
}

TEST_F(WorldMgrTest, UpgradingTheLineRaisesTheLevelThenCollects) {
  Line().RefreshIncome();
  CurrencyMgr::Instance().SetOffsetGold(120.0);
  MessageRecorder rec({SendType::RefreshLineWindow, SendType::GoldChange, SendType::OffetGoldChange,
                       SendType::ResetIncomeTimer});
  // The line reaches level 2 before the pot's 120 is added to the 500 gold, so the emptied pot
  // already reports the level-2 cap of 10000 instead of 5000. With the handlers the other way
  // round the recorded list would differ.
  Send::SendMsg(SendType::UpgradeLine);
  // The world manager registered first (start-up step 15), the currency after it (step 16).
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"RefreshLineWindow[]", "GoldChange[500,620]",
                                                      "OffetGoldChange[0,10000]", "ResetIncomeTimer[]"}));
  EXPECT_EQ(Line().LineLevel(), 2);
}

TEST_F(WorldMgrTest, OfflineTimeNeedsIncomeAndAtLeastASecond) {
  Send::SendMsg(SendType::OfflineTimeGain, {Arg(std::int64_t{3600})});
  EXPECT_EQ(CurrencyMgr::Instance().OffsetGold(), 0.0);  // nothing on display
  DisplayAllAtLevelFive();
  // There is an income now, so the zero absence is the one reason left for paying nothing and
  // leaving the countdown where it was.
  Send::SendMsg(SendType::OfflineTimeGain, {Arg(std::int64_t{0})});
  EXPECT_EQ(CurrencyMgr::Instance().OffsetGold(), 0.0);
  EXPECT_EQ(Line().IncomeTimer(), 0.f);
}

TEST_F(WorldMgrTest, OfflineTimePaysIncomeUpToTheCapAndAdvancesTheCountdown) {
  DisplayAllAtLevelFive();  // 450 points: 22.725 gold a second at level 1
  // 450 points at 0.05 gold each are 22.5 a second, and line level 1 adds one per cent.
  EXPECT_DOUBLE_EQ(WorldMgr::Instance().GetIncome(), 22.5 * 1.01);
  Send::SendMsg(SendType::OfflineTimeGain, {Arg(std::int64_t{100})});
  EXPECT_EQ(CurrencyMgr::Instance().OffsetGold(), 2272.0);  // 2272.5, stored whole (tie to even)
  EXPECT_EQ(Line().IncomeTimer(), 100.f);
  // Only 3500 s of the countdown remain, so the timer ends at 3600 and not at 3700. That time is
  // worth 79537.5 gold, far above the cap, and the pot stops at 5000.
  Send::SendMsg(SendType::OfflineTimeGain, {Arg(std::int64_t{3600})});
  EXPECT_EQ(CurrencyMgr::Instance().OffsetGold(), 5000.0);
  EXPECT_EQ(Line().IncomeTimer(), 3600.f);
  // The economy asks the world model through its hooks.
  EXPECT_DOUBLE_EQ(GetEconomyHooks().income_per_second(), 22.5 * 1.01);
  EXPECT_EQ(GetEconomyHooks().income_time_left(), 0.f);
}

TEST_F(WorldMgrTest, TheBoostDoublesIncomeForThreeHundredSeconds) {
  DisplayAllAtLevelFive();
  const double base = Line().SecondIncome();
  MessageRecorder rec({SendType::EnableCountDown, SendType::RefreshCountDown});
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_TRUE(WorldMgr::Instance().BoostOpen());
  EXPECT_DOUBLE_EQ(Line().SecondIncome(), 2 * base);
  Run(100.f, 0.5f);
  Send::SendMsg(SendType::OpenBoost);  // a second boost starts the 300 s afresh
  // Had the second message not restarted the boost, it would have ended 200 s into this run.
  Run(299.5f, 0.5f);
  EXPECT_TRUE(WorldMgr::Instance().BoostOpen());
  // Entry 0 is the EnableCountDown of the start, so entry 1 is the first frame's report: 300 -
  // 0.5.
  EXPECT_EQ(rec.messages()[1], "RefreshCountDown[299.5f]");
  Run(0.5f, 0.5f);
  EXPECT_FALSE(WorldMgr::Instance().BoostOpen());
  EXPECT_DOUBLE_EQ(Line().SecondIncome(), base);
  int enable = 0;
  for (const auto& m : rec.messages()) enable += m == "EnableCountDown[]";
  EXPECT_EQ(enable, 3);  // two starts, one end
  EXPECT_EQ(rec.messages().back(), "EnableCountDown[]");
  EXPECT_EQ(rec.messages()[rec.messages().size() - 2], "RefreshCountDown[0f]");
}

TEST_F(WorldMgrTest, AutoCollectCollectsAtOnceEveryTimeAndRunsThreeHundredSeconds) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.SetOffsetGold(100.0);
  Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_EQ(currency.Gold(), 600.0);
  Run(200.f, 0.5f);
  currency.SetOffsetGold(50.0);
  Send::SendMsg(SendType::OpenAutoCollect);  // collects, does not restart the 300 s
  EXPECT_EQ(currency.Gold(), 650.0);
  // This makes 299.5 s since the first message but only 99.5 s since the second, so an end half a
  // second later proves that the time was not started afresh.
  Run(99.5f, 0.5f);
  EXPECT_TRUE(WorldMgr::Instance().AutoCollectOpen());
  Run(0.5f, 0.5f);
  EXPECT_FALSE(WorldMgr::Instance().AutoCollectOpen());
}

TEST_F(WorldMgrTest, DoorAndSearchMessagesReachTheWarehouse) {
  WareHouseInfo& house = WorldMgr::Instance().worldInfo().wareHouseInfo();
  // CanOpenDoor() gives the permission that GetCanDragDoor() reads, and the OpenDoor message takes
  // it away again.
  WorldMgr::Instance().CanOpenDoor();
  EXPECT_TRUE(WorldMgr::Instance().GetCanDragDoor());
  Send::SendMsg(SendType::OpenDoor);
  EXPECT_FALSE(WorldMgr::Instance().GetCanDragDoor());
  // With false as the last argument no search begins; the same message with true starts one.
  Send::SendMsg(SendType::StartCount, {Arg(nullptr), Arg(engine::Vec3(0.f)), Arg(false)});
  EXPECT_FALSE(house.CheckIsSearching());
  Send::SendMsg(SendType::StartCount, {Arg(nullptr), Arg(engine::Vec3(0.f)), Arg(true)});
  EXPECT_TRUE(WorldMgr::Instance().CheckIsSearching());
  Send::SendMsg(SendType::RefreshRepair);
  EXPECT_FALSE(house.IsFirstSearch());
  EXPECT_EQ(Store().get_int("IS_FIRST_SEARCH"), 0);
}

}  // namespace
}  // namespace curio
