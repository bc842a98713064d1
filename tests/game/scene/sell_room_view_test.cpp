// The sell room's proceeds button on the shipped sell room: shown while there are proceeds,
// collected into the gold with as many coins as the museum's own collect button flies.
#include "game/scene/sell_room_view.h"

#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/model/sell_info.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/sell_fixture.h"

namespace curio::testing {
namespace {

class SellRoomViewTest : public SellTest {
 protected:
  SellInfo& Market() { return WorldMgr::Instance().worldInfo().sellInfo(); }
};

TEST_F(SellRoomViewTest, CollectingProceedsFliesCoinsByTheUncollectedGoldAndHidesTheButton) {
  struct Case {
    double offsetGold;
    int coins;
  };
  for (const Case& c : {Case{0, 10}, Case{2000, 50}, Case{23, 23}}) {
    SCOPED_TRACE(c.offsetGold);
    engine::GameObject* room = MakeWorldPart("ShopRoom");
    ASSERT_NE(room, nullptr);
    SellRoomView view(*room, &Market());
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetGold(100);
    currency.SetOffsetGold(c.offsetGold);
    EXPECT_FALSE(Shown(view.btnCollect()));
    Market().SetSellPrice(450);
    ASSERT_TRUE(Shown(view.btnCollect()));
    EXPECT_EQ(view.txtGold()->text(), "450");
    MessageRecorder rec({SendType::ShowFlyCoin});
    view.btnCollect()->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(rec.messages()[0].find("," + std::to_string(c.coins) + "]"), std::string::npos)
        << rec.messages()[0];
    EXPECT_DOUBLE_EQ(currency.Gold(), 550.0);
    EXPECT_DOUBLE_EQ(currency.OffsetGold(), std::round(c.offsetGold));
    EXPECT_DOUBLE_EQ(Market().SellPrice(), 0.0);
    EXPECT_FALSE(Shown(view.btnCollect()));
    // Nothing to collect: a second press changes nothing.
    view.btnCollect()->click();
    EXPECT_DOUBLE_EQ(currency.Gold(), 550.0);
    room->destroy();
  }
}

}  // namespace
}  // namespace curio::testing
