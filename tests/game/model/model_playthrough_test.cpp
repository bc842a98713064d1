// The first loop of the game played through the model alone (calls and messages, as the
// views make them), on a fixed clock and seed: search, repair, exhibit, earn, collect,
// upgrade, merge, sell, quit and come back.
#include <memory>

#include <gtest/gtest.h>

#include "game/ads/sdk_bundle.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;
using Strings = std::vector<std::string>;

class ModelPlaythrough : public testing::GameFixture {
 protected:
  static WorldInfo& World() { return WorldMgr::Instance().worldInfo(); }
  static CurrencyMgr& Money() { return CurrencyMgr::Instance(); }
  static ItemInfo& Item(int index) { return *ItemMgr::Instance().GetInfoByIndex(index); }

  // What the map square's search button does (price checked, event, pay, count, mode, warehouse).
  static void SearchSquare(int square) {
    const double price = World().mapInfo().GetSearchPrice(square);
    ASSERT_GE(Money().Gold(), price);
    SDKBundle::TrackCustomEvent("Search", {square});
    Money().SetGold(Money().Gold() - price);
    World().mapInfo().Search(square);
    BattleMgr::Instance().SwitchState(BattleState::Search);
    Send::SendMsg(SendType::SetWareHouse, {Arg(square)});
  }
  // In the warehouse: the camera arrives, the door is dragged open, a magnifier is spent on
  // a box, then every piece of the target and one stack of sundries are picked up.
  static void SearchWarehouse(const char* sundry, int sundries) {
    WorldMgr::Instance().CanOpenDoor();
    ASSERT_TRUE(WorldMgr::Instance().GetCanDragDoor());
    Send::SendMsg(SendType::OpenDoor);
    World().wareHouseInfo().StopCountTip();
    Send::SendMsg(SendType::StartCount, {Arg(nullptr), Arg(engine::Vec3(0.f)), Arg(true)});
    Run(1.f, 0.25f);
    ItemInfo& target = *WorldMgr::Instance().GetWareHouseItem();
    for (int slot = 0; slot < static_cast<int>(target.PieceCountList().size()); ++slot)
      target.AddPiece(true, slot);
    for (int i = 0; i < sundries; ++i) Send::SendMsg(SendType::GetSundries, {Arg(true), Arg(sundry)});
  }
  // The search window's back button.
  static void LeaveWarehouse() {
    if (SundriesMgr::Instance().CheckNotZero()) BattleMgr::Instance().SetCanGuideShop(true);
    Send::SendMsg(SendType::RefreshRepair);
    BattleMgr::Instance().SwitchState(BattleState::Show);
    WorldMgr::Instance().CheckRate();
  }
};

TEST_F(ModelPlaythrough, FirstLoopFromAnEmptyStoreToAComeBack) {
  // A fresh start: 500 gold, nothing earns.
  EXPECT_EQ(Money().Gold(), 500.0);
  EXPECT_EQ(Money().maxGold(), 5000.0);
  EXPECT_EQ(WorldMgr::Instance().GetIncome(), 0.0);

  // Map square 0 unlocks at grade 0 and its first search targets kind 101.
  MessageRecorder rec({SendType::GoldChange, SendType::RefreshMap, SendType::ChangeMode,
                       SendType::SetWareHouse, SendType::RefreshWareHouse, SendType::RefreshRoom,
                       SendType::GradeChange, SendType::UnlockRefreshArea, SendType::ShowItemChange,
                       SendType::RefreshLineWindow, SendType::OffetGoldChange, SendType::ResetIncomeTimer,
                       SendType::ResetPrice, SendType::ShowRate});
  ASSERT_TRUE(World().mapInfo().CheckCanUnlock(0));
  World().mapInfo().Unlock(0);
  AreaMgr::Instance().Unlock(0);
  SearchSquare(0);
  // Delivery is depth first: the world manager (registered before this recorder) sets up the
  // warehouse, raising RefreshWareHouse, before the recorder's turn for SetWareHouse comes.
  EXPECT_EQ(rec.messages(), (Strings{"RefreshRoom[]", "GoldChange[500,450]", "RefreshMap[]",
                                     "ChangeMode[true]", "RefreshWareHouse[]", "SetWareHouse[0]"}));
  ASSERT_EQ(WorldMgr::Instance().GetWareHouseItem(), &Item(101));
  SearchWarehouse("Typewriter", 5);
  LeaveWarehouse();
  EXPECT_FALSE(World().wareHouseInfo().IsFirstSearch());
  EXPECT_TRUE(BattleMgr::Instance().CanGuideShop());
  EXPECT_EQ(Store().get_string("MAP_SEARCH_TIMES"), "1/0/0/0/0");
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_TeaBowl"), "1/1");

  // The repair: grade 1, "UnlockItem" before "GetItem", one level-1 copy, the pieces used.
  rec.clear();
  ASSERT_TRUE(Item(101).CheckCanFix());
  const std::size_t before = Events().size();
  Item(101).AddItem();
  const Strings events = Events();
  EXPECT_EQ(Strings(events.begin() + static_cast<std::ptrdiff_t>(before), events.end()),
            (Strings{"UnlockItem:101", "GetItem:101"}));
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(Item(101).GetCount(1), 1);
  EXPECT_EQ(rec.messages(), Strings{"GradeChange[]"});
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_TeaBowl"), "1/0/0/0/0");
  EXPECT_EQ(Store().get_string("PIECE_COUNT_DATA_TeaBowl"), "0/0");

  // Room 1 is free; the copy goes on its first stand and the museum earns.
  rec.clear();
  AreaItemInfo& room = *AreaMgr::Instance().GetAreaByIndex(101);
  ASSERT_TRUE(room.TryBuy());
  Item(101).SetShow(1);
  ASSERT_TRUE(AreaMgr::Instance().SetShow(&Item(101)));
  // The free room still writes the gold (less nothing); the income is recomputed inside the
  // delivery of ShowItemChange.
  EXPECT_EQ(rec.messages(), (Strings{"GoldChange[450,450]", "UnlockRefreshArea[0]", "RefreshLineWindow[]",
                                     "ShowItemChange[]"}));
  EXPECT_DOUBLE_EQ(WorldMgr::Instance().GetIncome(), 0.101);
  EXPECT_EQ(Store().get_string("AREA_SHOW_DATA_101"), "101/0/0/0/0");

  // Every visitor who spawns pays 15 s of income (1.515, stored whole: +2) until the cap.
  int visitors = 0;
  const int token = World().showRoomInfo().createPeople.Subscribe([&] {
    ++visitors;
    Send::SendMsg(SendType::RefreshIncome);
  });
  while (Money().OffsetGold() < 5000.0 && visitors < 3000) testing::StepGameFrame(0.5f);
  EXPECT_EQ(visitors, 2500);
  EXPECT_EQ(Money().OffsetGold(), 5000.0);
  Run(30.f, 0.5f);  // more visitors, the pot stays at its cap
  EXPECT_EQ(Money().OffsetGold(), 5000.0);
  World().showRoomInfo().createPeople.Unsubscribe(token);
  EXPECT_FALSE(World().showRoomInfo().canCountIncome());  // the hour has run out

  // Collect: gold, then the pot, then the countdown restarts.
  rec.clear();
  Money().Collect();
  EXPECT_EQ(Money().Gold(), 5450.0);
  EXPECT_EQ(rec.messages(),
            (Strings{"GoldChange[450,5450]", "OffetGoldChange[0,5000]", "ResetIncomeTimer[]"}));
  EXPECT_EQ(World().showRoomInfo().IncomeTimer(), 0.f);

  // Ten more tickets, then the line window pays 3000 and raises UpgradeLine: level 2, then the
  // currency collects the 20 gold waiting.
  for (int i = 0; i < 10; ++i) Send::SendMsg(SendType::RefreshIncome);
  EXPECT_EQ(Money().OffsetGold(), 20.0);
  ASSERT_TRUE(World().CanUpgrade());
  rec.clear();
  Money().SetGold(Money().Gold() - WorldMgr::Instance().GetPrice());
  Send::SendMsg(SendType::UpgradeLine);
  EXPECT_EQ(rec.messages(), (Strings{"GoldChange[5450,2450]", "RefreshLineWindow[]", "GoldChange[2450,2470]",
                                     "OffetGoldChange[0,10000]", "ResetIncomeTimer[]"}));
  EXPECT_EQ(WorldMgr::Instance().GetLevel(), 2);
  EXPECT_EQ(Store().get_int("LINE_LEVEL"), 2);
  EXPECT_DOUBLE_EQ(WorldMgr::Instance().GetIncome(), 0.102);
  EXPECT_NEAR(WorldMgr::Instance().GetPrice(), 3600.0, 0.01);

  // Search square 0 again until a warehouse of kind 101 comes up, repair a second copy and
  // merge it into the displayed one.
  int searches = 1;
  double gold = Money().Gold();
  do {
    ASSERT_LT(searches, 20);
    Send::SendMsg(SendType::SearchAgain);
    gold -= 50 + 5 * searches;
    ++searches;
    EXPECT_EQ(Money().Gold(), gold);
    Run(1.25f, 0.25f);  // the warehouse is set up a second after the click's frame
    ASSERT_NE(WorldMgr::Instance().GetWareHouseItem(), nullptr);
    if (WorldMgr::Instance().GetWareHouseItem() != &Item(101)) {
      SearchWarehouse("RustyKey", 0);
      LeaveWarehouse();
    }
  } while (WorldMgr::Instance().GetWareHouseItem() != &Item(101));
  SearchWarehouse("RustyKey", 0);
  LeaveWarehouse();
  EXPECT_EQ(Store().get_string("MAP_SEARCH_TIMES"), std::to_string(searches) + "/0/0/0/0");
  Item(101).AddItem();
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);  // no second unlock
  rec.clear();
  ASSERT_TRUE(Item(101).LevelUp(1, true));
  BattleMgr::Instance().SetFirstMix(false);
  EXPECT_EQ(Item(101).ItemShowingLevel(), 2);
  EXPECT_EQ(Item(101).GetCountAll(), 0);
  EXPECT_EQ(rec.messages(), (Strings{"RefreshLineWindow[]", "ShowItemChange[]"}));
  EXPECT_DOUBLE_EQ(WorldMgr::Instance().GetIncome(), 3 * 0.05 * 1.02);
  EXPECT_EQ(Store().get_int("ITEM_SHOWING_LEVEL_TeaBowl"), 2);
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_TeaBowl"), "0/0/0/0/0");

  // List the five typewriters (worth 300) at 200: 95 %. No sale check away from the museum.
  SundriesItemInfo& typewriter = *SundriesMgr::Instance().GetInfoByName("Typewriter");
  ASSERT_EQ(typewriter.SundriesCount(), 5);
  ASSERT_TRUE(WorldMgr::Instance().CheckCanSell());
  typewriter.SetOnSell(true);
  Send::SendMsg(SendType::RefreshSellDic, {Arg(&typewriter), Arg(200.0)});
  EXPECT_EQ(Store().get_string("SELL_DATA"), "8,200/");
  BattleMgr::Instance().SwitchState(BattleState::Sell);
  Run(400.f, 0.5f);
  BattleMgr::Instance().SwitchState(BattleState::Map);
  Run(400.f, 0.5f);
  EXPECT_EQ(WorldMgr::Instance().GetSellDic().size(), 1u);
  EXPECT_EQ(World().sellInfo().timer(), 0.f);
  BattleMgr::Instance().SwitchState(BattleState::Show);
  rec.clear();
  Run(179.5f, 0.5f);
  EXPECT_EQ(WorldMgr::Instance().GetSellDic().size(), 1u);
  Run(0.5f, 0.5f);
  ASSERT_TRUE(WorldMgr::Instance().GetSellDic().empty()) << "the seeded roll was above 95";
  EXPECT_EQ(rec.messages(), Strings{"ResetPrice[object]"});
  EXPECT_EQ(World().sellInfo().SellPrice(), 200.0);
  EXPECT_EQ(typewriter.SundriesCount(), 0);
  EXPECT_FALSE(typewriter.OnSell());
  EXPECT_EQ(Store().get_string("SELL_DATA"), "");
  World().sellInfo().CollectSellPrice();
  gold += 200;
  EXPECT_EQ(Money().Gold(), gold);

  // Quit with some of the hour counted, come back ten minutes later: ten minutes of income
  // wait in the pot, and the countdown has moved on by as much.
  Money().Collect();
  Run(100.f, 0.5f);
  const float counted = World().showRoomInfo().IncomeTimer();
  EXPECT_EQ(counted, 100.f);
  std::unique_ptr<MessageRecorder> startup;
  Restart(600, [&] {
    startup = std::make_unique<MessageRecorder>(
        std::initializer_list<SendType>{SendType::RefreshLineWindow, SendType::OfflineTimeGain,
                                        SendType::OffetGoldChange, SendType::GoldChange});
  });
  // The ticket line is built (step 15), the pots are read silently (16), then the time away
  // is raised (17); this recorder listens before the world manager, which pays it into the pot.
  EXPECT_EQ(startup->messages(),
            (Strings{"RefreshLineWindow[]", "OfflineTimeGain[600L]", "OffetGoldChange[92,10000]"}));
  EXPECT_EQ(Money().Gold(), gold);
  EXPECT_EQ(Money().OffsetGold(), 92.0);  // 0.153 x 600 = 91.8
  EXPECT_EQ(World().showRoomInfo().IncomeTimer(), 700.f);
  EXPECT_EQ(WorldMgr::Instance().GetLevel(), 2);
  EXPECT_EQ(Item(101).ItemShowingLevel(), 2);
  EXPECT_EQ(AreaMgr::Instance().GetAreaByIndex(101)->ShowList().front(), &Item(101));
  EXPECT_EQ(World().mapInfo().GetSearchTimes(0), searches);
  EXPECT_FALSE(BattleMgr::Instance().FirstMix());
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);

  // The saved keys as the store holds them.
  EXPECT_EQ(Store().get_string("Gold"), std::to_string(static_cast<int>(gold)));
  EXPECT_EQ(Store().get_string("OFFSET_GOLD"), "92");
  EXPECT_EQ(Store().get_int("Grade"), 1);
  EXPECT_EQ(Store().get_int("AREA_MAP_UNLOCK_101"), 1);
  EXPECT_EQ(Store().get_int("AREA_UNLOCK_101"), 1);
  EXPECT_EQ(Store().get_int("IS_UNLOCK_TeaBowl"), 1);
  EXPECT_EQ(Store().get_int("ITEM_CAN_SHOWTABLE_TeaBowl"), 1);
  EXPECT_EQ(Store().get_int("IS_FIRST_SEARCH"), 0);
  EXPECT_EQ(Store().get_string("SELL_PRICE"), "0");
  EXPECT_EQ(Store().get_int("SUNDURIES_COUNT_Typewriter"), 0);
  EXPECT_EQ(Store().get_float("INCOME_TIME"), 700.f);
  EXPECT_EQ(Store().get_string("OfflineDate"), std::to_string(engine::UtcClock::now_ms() / 1000));
}

}  // namespace
}  // namespace curio
