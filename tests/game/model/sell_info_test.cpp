// Sundries and the sell room's market: stock, listings, the sale chance, the timed sale check
// and the proceeds.
#include "game/model/sell_info.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/economy/currency_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/common/message_recorder.h"

namespace curio {
namespace {

using testing::MessageRecorder;

// Drives the sell room's market and the sundries stock behind it, mostly through messages. Pick()
// builds up stock, List() puts a kind on sale at a price, and CheckSell() settles a listing by a
// roll against its sale chance. A sale adds the listed price to the proceeds, empties the stock
// and removes the listing; CollectSellPrice() then turns the proceeds into gold. Tests that depend
// on the roll try several seeds or repeat the check.
class SellInfoTest : public testing::GameFixture {
 protected:
  static SellInfo& Market() { return WorldMgr::Instance().worldInfo().sellInfo(); }
  static SundriesItemInfo& Kind(int id) { return *SundriesMgr::Instance().GetInfoById(id); }
  static void Pick(const char* name, int units) {
    // The message has a flag and a name but no amount, so each unit needs its own: true adds one,
    // false takes one away.
    for (int i = 0; i < units; ++i) Send::SendMsg(SendType::GetSundries, {Arg(true), Arg(name)});
  }
  static void List(int id, double price) {
    // The kind keeps its own on-sale flag beside the market's listing, so both are set here; the
    // market clears the flag when the listing is sold or dropped.
    Kind(id).SetOnSell(true);
    Send::SendMsg(SendType::RefreshSellDic, {Arg(&Kind(id)), Arg(price)});
  }
};

TEST_F(SellInfoTest, SaleChanceCases) {
  struct Case {
    double base, price;
    int units, chance;
  };
  // The rows fit 80 less two points for each gold per unit above the base price, held between 20
  // and 95. For example, 60 for four units worth 40 is 20 over, 5 a unit, so 80 - 10 = 70. The
  // price of 1e300 checks that a value far outside the int range still ends at the floor.
  const Case cases[] = {
      {40, 40, 4, 80},                    // at the base price
      {40, 60, 4, 70},                    // 5 a unit above
      {40, 200, 4, 20},                   // floor
      {40, 4, 4, 95},                     // ceiling
      {40, 43, 4, 78},                    // 0.75 a unit: 78.5 truncated
      {40, 37, 4, 81},                    // 0.75 a unit below: 81.5 truncated
      {10, 1e300, 1, 20}, {10, 5, 0, 0},  // nothing in stock
  };
  for (const Case& c : cases)
    EXPECT_EQ(SellInfo::SaleChance(c.base, c.price, c.units), c.chance) << c.base << " at " << c.price;
}

TEST_F(SellInfoTest, FirstStartHasNoListingsNoProceedsAndNoTimer) {
  EXPECT_TRUE(Market().GetSellDic().empty());
  EXPECT_EQ(Market().SellPrice(), 0.0);
  EXPECT_FALSE(Market().canCountSell());
  EXPECT_TRUE(Market().CheckCanSell());
}

TEST_F(SellInfoTest, StockIsCountedAndStoredAndNeverGoesNegative) {
  Pick("RustyKey", 3);
  Send::SendMsg(SendType::GetSundries, {Arg(false), Arg("RustyKey")});
  EXPECT_EQ(Kind(1).SundriesCount(), 2);
  EXPECT_EQ(Store().get_int("SUNDURIES_COUNT_RustyKey"), 2);
  EXPECT_EQ(Kind(1).GetSellPrice(), 10.0);
  EXPECT_TRUE(SundriesMgr::Instance().CheckNotZero());
  engine::LogCapture log;
  Send::SendMsg(SendType::GetSundries, {Arg(true), Arg("Nothing")});
  EXPECT_TRUE(log.contains("Not Found Sundries:Nothing"));
  Send::SendMsg(SendType::GetSundries, {Arg(false), Arg("OldCoin")});
  EXPECT_EQ(Kind(2).SundriesCount(), 0);
}

TEST_F(SellInfoTest, ListingsAreStoredAsTheyChangeAndReadBack) {
  Pick("ChippedTeapot", 10);
  Pick("Gramophone", 1);
  // Recording starts after the stock is picked, so the list below holds messages from the listings
  // alone: one pair for each of the two new ones.
  MessageRecorder rec({SendType::SelectSundries, SendType::RefreshSellEnable});
  List(3, 120);
  List(7, 45);
  EXPECT_EQ(Store().get_string("SELL_DATA"), "3,120/7,45/");
  List(3, 125);  // a new price for a listed kind: no messages
  EXPECT_EQ(Store().get_string("SELL_DATA"), "3,125/7,45/");
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SelectSundries[false,null]", "RefreshSellEnable[]",
                                                      "SelectSundries[false,null]", "RefreshSellEnable[]"}));
  EXPECT_TRUE(Market().canCountSell());
  Relaunch();  // killed: the listings were written when they were made
  ASSERT_EQ(Market().GetSellDic().size(), 2u);
  EXPECT_EQ(Market().GetInfoPrice(&Kind(3)), 125.0);
  EXPECT_EQ(Market().GetInfoPrice(&Kind(7)), 45.0);
  EXPECT_TRUE(Market().canCountSell());
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(Store().get_string("SELL_DATA"), "3,125/7,45/");
}

TEST_F(SellInfoTest, AtMostFiveListings) {
  for (int id = 1; id <= 5; ++id) {
    Kind(id).SetSundriesCount(1);
    List(id, 10);
  }
  EXPECT_FALSE(Market().CheckCanSell());
}

TEST_F(SellInfoTest, StoredListingsOfUnknownKindsAreDropped) {
  // The listings are read at start-up, so the string must be in the store before Relaunch(). Kind
  // 99 does not exist; kind 3 must survive beside it.
  Store().set_string("SELL_DATA", "3,120/99,5/");
  engine::LogCapture log;
  Relaunch();
  EXPECT_EQ(Market().GetSellDic().size(), 1u);
  EXPECT_TRUE(log.contains("99"));
}

TEST_F(SellInfoTest, ASoldListingPaysItsPriceAndClearsTheStock) {
  Pick("ChippedTeapot", 4);
  List(3, 4);  // far below the base price: 95 %
  int paid = 0;
  Market().priceChange.Subscribe([&] { ++paid; });
  MessageRecorder rec({SendType::ResetPrice});
  // Seeds whose roll is within the 95 %: search a few.
  bool sold = false;
  // An unsold listing stays, so the next seed can try it again, and the loop stops at the first
  // sale. Fixed seeds make the outcome the same on every run.
  for (std::uint64_t seed = 1; seed < 50 && !sold; ++seed) {
    engine::Random::seed(seed);
    Market().CheckSell();
    sold = Market().GetSellDic().empty();
  }
  ASSERT_TRUE(sold);
  EXPECT_EQ(Market().SellPrice(), 4.0);
  EXPECT_EQ(Store().get_string("SELL_PRICE"), "4");
  EXPECT_EQ(Kind(3).SundriesCount(), 0);
  EXPECT_FALSE(Kind(3).OnSell());
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"ResetPrice[object]"});
  EXPECT_EQ(Store().get_string("SELL_DATA"), "");
  EXPECT_FALSE(Market().canCountSell());

  Market().CollectSellPrice();
  // The 500 gold of a new game plus the 4 from the sale.
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 504.0);
  EXPECT_EQ(Market().SellPrice(), 0.0);
}

TEST_F(SellInfoTest, AnUnsoldListingStaysWithItsStock) {
  Pick("Candlestick", 4);
  List(4, 300);  // worth 60: 60 a unit above, 20 %
  bool kept = false;
  for (std::uint64_t seed = 1; seed < 50 && !kept; ++seed) {
    engine::Random::seed(seed);
    Market().CheckSell();
    kept = !Market().GetSellDic().empty();
    // A sale took the listing and its whole stock, so both are made again for the next seed. Since
    // the stock was at zero, picking four brings it back to exactly four, which the check after
    // the loop relies on.
    if (!kept) {
      Pick("Candlestick", 4);
      List(4, 300);
    }
  }
  ASSERT_TRUE(kept);
  EXPECT_EQ(Market().GetInfoPrice(&Kind(4)), 300.0);
  EXPECT_EQ(Kind(4).SundriesCount(), 4);
  EXPECT_TRUE(Kind(4).OnSell());
  EXPECT_TRUE(Market().canCountSell());
}

TEST_F(SellInfoTest, AListingWhoseStockRanOutIsDroppedUnsold) {
  Pick("RustyKey", 1);
  List(1, 5);
  // The last unit goes after the listing was made. With no stock the chance is 0, yet the next
  // check must remove the listing rather than keep it as an unlucky one.
  Send::SendMsg(SendType::GetSundries, {Arg(false), Arg("RustyKey")});
  Market().CheckSell();
  EXPECT_TRUE(Market().GetSellDic().empty());
  EXPECT_EQ(Market().SellPrice(), 0.0);
  EXPECT_FALSE(Kind(1).OnSell());
}

TEST_F(SellInfoTest, TheSaleCheckRunsEveryThreeMinutesInTheMuseumOnly) {
  Pick("Typewriter", 1);
  List(8, 1);  // 95 %
  const BattleState away[] = {BattleState::Map, BattleState::Search, BattleState::Repair, BattleState::Sell};
  // Each state gets 600 s, more than three check periods, so a timer that ran outside the museum
  // would show. It has to stay at 0, not merely avoid a sale.
  for (BattleState s : away) {
    BattleMgr::Instance().SwitchState(s);
    Run(600.f, 1.f);
    EXPECT_EQ(Market().GetSellDic().size(), 1u);
    EXPECT_EQ(Market().timer(), 0.f);
  }
  BattleMgr::Instance().SwitchState(BattleState::Show);
  // Stops one second short of the 180 s check. The loop below first plays that missing second and
  // then full periods, so each pass reaches one check.
  Run(179.f, 1.f);
  EXPECT_EQ(Market().timer(), 179.f);
  // Whether this check sells depends on the roll; a stack of one at 95 % sells within a few.
  for (int i = 0; i < 10 && !Market().GetSellDic().empty(); ++i) Run(i == 0 ? 1.f : 180.f, 1.f);
  EXPECT_TRUE(Market().GetSellDic().empty());
  EXPECT_EQ(Market().SellPrice(), 1.0);
}

}  // namespace
}  // namespace curio
