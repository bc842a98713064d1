// The repair table on the shipped world: the silhouette of the item under repair, pieces taken
// in front of it, the snap radius, the sparkle of a complete item and the reveal that stores it.
#include "game/scene/repair_table_view.h"

#include "engine/scene/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/particle_system.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/repair_fixture.h"

namespace curio::testing {
namespace {

using engine::Vec3;

// Walks the whole subtree and stops at the first object off the layer, so one stray child fails
// the check even when its root is right.
bool OnLayer(const engine::GameObject& go, int layer) {
  if (go.layer() != layer) return false;
  for (const engine::Transform* c : go.transform().children())
    if (!OnLayer(c->game_object(), layer)) return false;
  return true;
}

TEST(RepairTableViewOffsets, SpreadNewPiecesAcrossTheSilhouette) {
  // n counts from 1. The offsets lie evenly about 0, the middle of the silhouette: two pieces
  // stand at -0.1 and 0.1, and the third of three at 0.13.
  struct Case {
    int pieces, n;
    float offset;
  };
  // The last row holds the cases without a spread, which all give 0: piece counts of 1 and 6, n =
  // 3 of only two pieces, and n = 0, which lies below the first piece.
  const Case cases[] = {{2, 1, -0.1f},  {2, 2, 0.1f}, {3, 1, -0.13f}, {3, 2, 0.f},    {3, 3, 0.13f},
                        {4, 2, -0.05f}, {4, 4, 0.1f}, {5, 1, -0.15f}, {5, 4, 0.075f}, {5, 5, 0.15f},
                        {1, 1, 0.f},    {6, 1, 0.f},  {2, 3, 0.f},    {4, 0, 0.f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(RepairTableView::SpawnOffset(c.pieces, c.n), c.offset)
        << c.pieces << " pieces, n " << c.n;
}

TEST_F(RepairTest, SetRepairShowsOnlyThatItemsWholeSilhouette) {
  StartRepair(13, {1, 1});
  engine::GameObject* dark = Table().offsetDark();
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(dark->name(), "TeaBowl");
  // Compared by address, so exactly the bowl's own silhouette is active and every other item's is
  // hidden.
  for (engine::Transform* item : Table().darkRoot()->children())
    EXPECT_EQ(item->game_object().active_self(), &item->game_object() == dark) << item->game_object().name();
  // A repair left half done and another item after it: every silhouette whole again.
  Place(1);
  // Piece n belongs to child n - 1 of the silhouette, and placing it hides that child.
  EXPECT_FALSE(dark->transform().child(0)->game_object().active_self());
  Table().ClearPiece();
  Table().SetRepair(ItemMgr::Instance().GetInfoByName("CeladonVase"));
  EXPECT_FALSE(dark->active_self());
  // active_self reads the part's own flag, so the part must have been switched back on although
  // the bowl above it is now hidden.
  EXPECT_TRUE(dark->transform().child(0)->game_object().active_self());
  EXPECT_EQ(Table().offsetDark()->name(), "CeladonVase");
}

TEST_F(RepairTest, TakenPieceAppearsInFrontOfTheSilhouetteOnTheRepairLayerAndGoesBackOnRelease) {
  StartRepair(13, {1, 1});
  // Recording starts after StartRepair, so the single message counted below comes from taking the
  // piece.
  MessageRecorder rec({SendType::SetRepairPiece});
  engine::GameObject* piece = Take(2);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->name(), "TeaBowl2(Clone)");
  EXPECT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(CameraMgr::Instance().repairTarget(), piece);
  engine::Transform* place = Table().offsetPiece();
  // Entry 2 is slot 1, hence child(1) here and the name TeaBowl2 above.
  EXPECT_EQ(place, Table().offsetDark()->transform().child(1));
  const Vec3 dark = Table().darkRoot()->position();
  const Vec3 p = piece->transform().position();
  // Two pieces with n = 2 give a spawn offset of 0.1 in x. Height comes from the piece's own
  // place, and depth is 0.5 in front of the silhouette root.
  EXPECT_NEAR(p.x, dark.x + 0.1f, 1e-5f);
  EXPECT_NEAR(p.y, place->position().y, 1e-5f);
  EXPECT_NEAR(p.z, dark.z - 0.5f, 1e-5f);
  const Vec3 e = piece->transform().euler_angles() - place->euler_angles();
  EXPECT_NEAR(glm::length(e), 0.f, 1e-3f);
  EXPECT_TRUE(OnLayer(*piece, engine::Layers::kRepair));
  EXPECT_TRUE(piece->active_self());
  // Released before its place: back to the pool, nothing counted.
  Send::SendMsg(SendType::UsePiece, {Arg(false)});
  EXPECT_FALSE(piece->active_self());
  EXPECT_EQ(Table().offsetTarget(), nullptr);
  // One count per slot: both pieces are still held, because taking a piece into the hand does not
  // use it up.
  EXPECT_EQ(tea_->PieceCountData(), "1/1");
}

TEST_F(RepairTest, PieceSnapsInAtTheSnapRadiusButNotBeyond) {
  StartRepair(13, {1, 1});
  MessageRecorder rec({SendType::FinishSetPiece});
  engine::GameObject* piece = Take(1);
  // Kept from before the snap, since the checks further down compare against this place once the
  // piece has left the hand.
  engine::Transform* place = Table().offsetPiece();
  // Measured in the view's units, whichever way the piece is off.
  DragTo(piece, Vec3(0.016f, 0.f, 0.f));
  // DragTo sets the position from the place each time, so offsets do not add up: this piece is
  // 0.016 off in z alone. Both tries at 0.016 fail and 0.015 snaps.
  DragTo(piece, Vec3(0.f, 0.f, -0.016f));
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(Table().offsetTarget(), piece);
  DragTo(piece, Vec3(0.f, 0.f, 0.015f));
  // The arguments are whether the item is now complete and the zero-based slot, here slot 0 of an
  // unfinished bowl.
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"FinishSetPiece[false,0]"});
  EXPECT_EQ(Table().offsetTarget(), nullptr);
  EXPECT_EQ(CameraMgr::Instance().repairTarget(), nullptr);
  // Exactly onto its place, under the treasure root, no longer hit or drawn by the repair camera.
  EXPECT_NEAR(glm::length(piece->transform().position() - place->position()), 0.f, 1e-6f);
  EXPECT_EQ(piece->transform().parent(), Table().treasureRoot());
  EXPECT_FALSE(piece->get_component<engine::Collider>()->enabled());
  EXPECT_TRUE(OnLayer(*piece, engine::Layers::kDefault));
  EXPECT_FALSE(place->game_object().active_self());
  // A burst of confetti where it landed, which goes away by itself.
  engine::GameObject* confetti = Find("ConfettiBlastRainbow");
  ASSERT_NE(confetti, nullptr);
  EXPECT_NEAR(glm::length(confetti->transform().position() - place->position()), 0.f, 1e-5f);
  Run(2.f);
  EXPECT_EQ(Find("ConfettiBlastRainbow"), nullptr);
  // Not a complete item yet: no sparkle, no reveal.
  EXPECT_EQ(Table().fx(), nullptr);
  EXPECT_FALSE(Table().revealing());
}

TEST_F(RepairTest, TheLastPieceSparklesAndTheRevealStoresTheItemOnceAfterThreeSeconds) {
  // Entering the repair with guide 4 has already moved the guide to 5 by the time StartRepair
  // returns.
  StartRepair(4, {1, 1});
  ASSERT_EQ(BattleMgr::Instance().GuideIndex(), 5);
  MessageRecorder rec({SendType::FinishSetPiece, SendType::SetGuide, SendType::RefreshRepair,
                       SendType::CloseTableFX, SendType::ChangeMode});
  // Placed in reverse order, so completion has to follow from both slots being filled and not from
  // the last slot's number.
  Place(2);
  EXPECT_EQ(Table().fx(), nullptr);
  Place(1);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"SetGuide[false]", "FinishSetPiece[false,1]",
                                                      "SetGuide[false]", "FinishSetPiece[true,0]"}));
  engine::GameObject* fx = Table().fx();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->get_component<engine::ParticleSystem>()->is_playing());
  EXPECT_EQ(fx->transform().parent(), Table().treasureRoot());
  const Vec3 at = Find("World/RepairView/FXPoint")->transform().position() + Vec3(0.f, 0.3f, -0.2f);
  EXPECT_NEAR(glm::length(fx->transform().position() - at), 0.f, 1e-5f);
  // Drops the placement messages, so the empty list expected below covers only the wait before the
  // reveal ends.
  rec.clear();

  Run(0.3f);
  EXPECT_GT(Table().treasureRoot()->local_scale().x, 1.05f);  // the mended bowl swells, then settles
  // 0.3 + 2.6 makes 2.9 seconds, just short of the three: nothing may be stored, sent or advanced
  // yet. The next 0.2 brings it to 3.1.
  Run(2.6f);
  EXPECT_EQ(tea_->LevelCountData(), "0/0/0/0/0");
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 5);
  EXPECT_TRUE(rec.messages().empty());
  Run(0.2f);
  EXPECT_EQ(tea_->LevelCountData(), "1/0/0/0/0");
  // Storing the item uses up one piece of each slot, which turns 1/1 into 0/0.
  EXPECT_EQ(tea_->PieceCountData(), "0/0");
  EXPECT_EQ(BattleMgr::Instance().GuideIndex(), 6);
  // Nothing left for another repair: the table stops sparkling; back to the museum.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"CloseTableFX[object]", "ChangeMode[true]"}));
  EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Show);
  // The root must end empty and at scale 1, or the next repair would start with the old pieces or
  // a swollen size.
  EXPECT_EQ(Table().treasureRoot()->child_count(), 0u);
  EXPECT_EQ(Table().treasureRoot()->local_scale(), Vec3(1.f));
  EXPECT_EQ(Table().offsetDark(), nullptr);
  EXPECT_EQ(Table().offsetIndex(), -1);
  for (engine::Transform* p : Find("World/RepairView/Dark/TeaBowl")->transform().children())
    EXPECT_TRUE(p->game_object().active_self());
  EXPECT_TRUE(Window().isSuccess());
  EXPECT_FALSE(WindowMgr::Instance().IsOpen(RepairWindow::kWindowName));
  // Another full reveal time passes, so a reveal that fired again would raise the count to 2.
  Run(3.f);
  EXPECT_EQ(tea_->LevelCountData(), "1/0/0/0/0");
  EXPECT_EQ(Find("ItemSparkleYellow"), nullptr);
}

TEST_F(RepairTest, PiecesLeftForAnotherRepairKeepTheTableSparkling) {
  // One repair takes a piece from each slot, leaving 2 - 1 = 1 and 3 - 1 = 2. That is enough for a
  // second bowl, so RefreshRepair is sent and CloseTableFX is not.
  StartRepair(13, {2, 3});
  MessageRecorder rec({SendType::RefreshRepair, SendType::CloseTableFX});
  Place(1);
  Place(2);
  Run(3.1f);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"RefreshRepair[]"});
  EXPECT_EQ(tea_->PieceCountData(), "1/2");
  EXPECT_TRUE(Find("World/RepairRoom/TableRoot")
                  ->transform()
                  .child(0)
                  ->find("FxCanFix")
                  ->game_object()
                  .active_self());
}

TEST_F(RepairTest, SecondCopyOfAPlacedPieceNeverSnapsAndGoesBackOnRelease) {
  StartRepair(13, {2, 1});
  Place(1);
  ASSERT_TRUE(Window().CheckFix(0));
  MessageRecorder rec({SendType::FinishSetPiece});
  engine::GameObject* copy = Take(1);
  ASSERT_NE(copy, nullptr);
  // With no offset the copy lies exactly on its place, so distance cannot be what stops the snap;
  // only the filled slot can.
  DragTo(copy);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(Table().offsetTarget(), copy);
  Send::SendMsg(SendType::UsePiece, {Arg(false)});
  EXPECT_FALSE(copy->active_self());
  // Two copies were held and one was placed. The released copy counts as held again, and the
  // treasure root keeps just the first.
  EXPECT_EQ(Window().itemList()[0]->count(), 1);
  EXPECT_EQ(Table().treasureRoot()->child_count(), 1u);
}

}  // namespace
}  // namespace curio::testing
