// The rating prompt: due after the second search of the first square, answered once for good,
// "later" asking again three searches on; a rating is an analytics event.
#include "game/ui/rate_window.h"

#include "engine/ui/image.h"
#include "tests/game/ui/sell_fixture.h"

namespace curio::testing {
namespace {

class RateWindowTest : public SellTest {};

TEST_F(RateWindowTest, IsDueFromTheSecondSearchOfTheFirstSquare) {
  EXPECT_FALSE(RateWindow::Ask(1));
  EXPECT_FALSE(Mgr().IsOpen("RateWindow"));
  EXPECT_TRUE(RateWindow::Ask(2));
  Run(0.3f);
  EXPECT_TRUE(Mgr().IsOpen("RateWindow"));
}

TEST_F(RateWindowTest, AStarRatesRecordsTheEventAndNeverAsksAgain) {
  ASSERT_TRUE(RateWindow::Ask(2));
  Run(0.3f);
  RateWindow* w = RateWindow::Instance();
  TapControl(w->star(3));
  EXPECT_EQ(w->shownStars(), 4);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Rate:4"}));
  Run(1.f);
  EXPECT_FALSE(Mgr().IsOpen("RateWindow"));
  EXPECT_EQ(Store().get_int(RateWindow::RATE_STATE), 1);
  EXPECT_FALSE(RateWindow::Ask(2));
  EXPECT_FALSE(RateWindow::Ask(9));
}

TEST_F(RateWindowTest, NeverIsFinalAndLaterAsksAgainThreeSearchesOn) {
  ASSERT_TRUE(RateWindow::Ask(2));
  Run(0.3f);
  TapControl(RateWindow::Instance()->btnLater());
  Run(0.4f);
  EXPECT_FALSE(Mgr().IsOpen("RateWindow"));
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(RateWindow::Ask(3));
  EXPECT_FALSE(RateWindow::Ask(4));
  ASSERT_TRUE(RateWindow::Ask(5));
  Run(0.3f);
  TapControl(RateWindow::Instance()->btnNever());
  Run(0.4f);
  EXPECT_FALSE(Mgr().IsOpen("RateWindow"));
  EXPECT_EQ(Store().get_int(RateWindow::RATE_STATE), 2);
  EXPECT_FALSE(RateWindow::Ask(8));
}

}  // namespace
}  // namespace curio::testing
