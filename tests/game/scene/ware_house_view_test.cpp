// The warehouse view: lay-out of pieces, sundries and money, boxes and their smoke, the door.
#include "game/scene/ware_house_view.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/collider.h"
#include "engine/scene/particle_system.h"
#include "game/data/ref_item.h"
#include "game/model/battle_mgr.h"
#include "game/model/ware_house_info.h"
#include "game/model/world_info.h"
#include "tests/common/message_recorder.h"
#include "tests/game/scene/map_ware_fixture.h"

namespace curio::testing {
namespace {

// The first search always targets kind 101 ("TeaBowl"); the slots hold TeaBowl1..5.
constexpr const char* kName = "TeaBowl";
// Each slot carries this many piece objects whatever the rules say, so a kind cut to fewer pieces
// leaves spare ones that must stay hidden. It also bounds the piece counts the tests may ask for.
constexpr int kMaxPieces = 5;

// Builds one slot holding all five pieces as siblings. The view shows a piece by switching on one
// child, and the number at the end of the name is what the tests match on.
json Slot(const std::string& name) {
  json pieces = json::array();
  for (int n = 1; n <= kMaxPieces; ++n)
    pieces.push_back({{"name", kName + std::to_string(n)},
                      {"tag", "ItemPiece"},
                      {"components", {{{"type", "BoxCollider"}}}}});
  return Node(name, pieces);
}

json Slots(int count) {
  json out = json::array();
  for (int i = 0; i < count; ++i) out.push_back(Slot("Slot" + std::to_string(i + 1)));
  return out;
}

json Named(const std::vector<std::string>& names) {
  json out = json::array();
  for (const auto& n : names) out.push_back(Node(n));
  return out;
}

// The defaults leave room to spare: the largest split is 3 open and 2 boxed, against 4 open slots
// and 3 box slots. Tests that need a shortage or a single money pile pass their own numbers.
json WareHouseTemplate(int outSlots = 4, int boxSlots = 3,
                       const std::vector<std::string>& money = {"M1", "M2", "M3"}) {
  // Cover has to stay the first child, because the tests reach it as child(0), while Opened is
  // found by name. The boxes stand 1 apart in x, so smoke placed at the wrong box shows up in its
  // position.
  json boxes = json::array();
  for (int i = 0; i < 3; ++i)
    boxes.push_back({{"name", "Box" + std::to_string(i + 1)},
                     {"tag", "Box"},
                     {"position", {i * 1.0, 0, 2}},
                     {"components", {{{"type", "BoxCollider"}}}},
                     {"children", {Node("Cover"), Node("Opened")}}});
  return Node(
      "WareHouse",
      {Node("CameraPoint"), Node("CameraPoint2"), Node("FlyPoint"),
       Node("BG", {Node("changku", {Node("Warehouse", {Node("Door")})})}), Node("BoxRoot", boxes),
       Node("ItemPoints", {Node("OutItem", Slots(outSlots)), Node("BoxItem", Slots(boxSlots))}),
       Node("Sundries", {Node("Big", Named({"Gramophone", "Typewriter"})),
                         Node("Small", Named({"RustyKey", "OldCoin"})), Node("Money", Named(money))})});
}

// Counts each child's own flag, not its visibility in the scene, so the lay-out can be checked
// while the warehouse root is still hidden.
int ActiveChildren(const engine::Transform* root) {
  int n = 0;
  for (engine::Transform* c : root->children()) n += c->game_object().active_self() ? 1 : 0;
  return n;
}

class WareHouseViewTest : public MapWareTest {
 protected:
  // The model start is left to Start, since each test first chooses how many pieces kind 101 has.
  WareHouseViewTest() { options.startModel = false; }

  // The rules with kind 101 cut to `pieces` pieces, and the view on a fresh warehouse.
  void Start(int pieces, const json& tpl = WareHouseTemplate()) {
    // A fresh row takes the place of the shipped one. Only the index, name and room are carried
    // over; the other fields keep their defaults, so a test that depends on one of them must copy
    // it here.
    StartModelWith([pieces] {
      const RefItem* shipped = RefItem::GetRef(WareHouseInfo::FIRST_TARGET_INDEX);
      auto ref = std::make_unique<RefItem>();
      ref->Index = shipped->Index;
      ref->Name = shipped->Name;
      ref->RoomId = shipped->RoomId;
      ref->PieceCount = pieces;
      // The key is read before the row is moved away, because the order in which call arguments
      // are evaluated is not fixed.
      const int key = ref->Index;
      RefItem::cacheMap.Set(key, std::move(ref));
    });
    // The tree must exist before the view, which is constructed on it. Nothing is laid out yet;
    // that takes LayOut.
    root_ = &Build(tpl);
    view_ = std::make_unique<WareHouseView>(*root_, World().wareHouseInfo());
  }
  // The model picks the searched kind first and the view then lays it out; the other way round,
  // Refresh would work from the previous search or from none.
  void LayOut(int square = 0) {
    World().wareHouseInfo().SetWareHouse(square);
    view_->Refresh();
  }
  // The path must exist in the template, since the result is dereferenced unchecked.
  engine::Transform& At(const char* path) { return *root_->transform().find(path); }

  // Piece name -> how many slots show it, per group; and no slot shows two pieces.
  std::map<std::string, int> Shown(const char* group) {
    // Counting by name exposes duplicates: TeaBowl2 active in two slots gives 2. Pieces that are
    // not shown get no entry, so an empty map means the whole group is put away.
    std::map<std::string, int> out;
    for (engine::Transform* slot : At(group).children()) {
      EXPECT_LE(ActiveChildren(slot), 1) << group << "/" << slot->game_object().name();
      for (engine::Transform* p : slot->children())
        if (p->game_object().active_self()) ++out[p->game_object().name()];
    }
    return out;
  }

  // Both stay null until Start has run, so At, Shown and LayOut may only be used after it.
  engine::GameObject* root_ = nullptr;
  std::unique_ptr<WareHouseView> view_;
};

TEST_F(WareHouseViewTest, IsBuiltHiddenWithEverythingPutAway) {
  Start(3);
  EXPECT_FALSE(root_->active_self());
  EXPECT_TRUE(Shown("ItemPoints/OutItem").empty());
  EXPECT_TRUE(Shown("ItemPoints/BoxItem").empty());
  EXPECT_EQ(ActiveChildren(&At("Sundries/Money")), 0);
  EXPECT_EQ(view_->GetCameraPoint(), &At("CameraPoint"));
  EXPECT_EQ(view_->GetWareHouseCameraPoint2(), &At("CameraPoint2"));
  EXPECT_EQ(view_->GetFlyPoint(), &At("FlyPoint"));
  EXPECT_EQ(view_->door(), &At("BG/changku/Warehouse/Door"));
}

// The expected split of a kind: boxed is 40% of pieces with the fraction dropped. 2 pieces give
// 0.8, so 0; 4 give 1.6, so 1; 5 give exactly 2.
struct LayOutCase {
  int pieces;
  int boxed;
};

class WareHouseLayOut : public WareHouseViewTest, public ::testing::WithParamInterface<LayOutCase> {};

TEST_P(WareHouseLayOut, ShowsEveryPieceOnceWithFortyPercentInBoxes) {
  const LayOutCase c = GetParam();
  Start(c.pieces);
  // The piece tour checked below is filled at this tutorial step; at step 5 it stays empty, as
  // KeepsNoTourOutsideTheTutorialStep shows.
  BattleMgr::Instance().SetGuideIndex(2);
  // Many seeds cover many slot draws, and the printed seed reproduces a failure. The view is
  // reused between rounds, so pieces left over from the previous lay-out would also break the
  // counts.
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    engine::Random::seed(seed);
    LayOut();
    const auto open = Shown("ItemPoints/OutItem");
    const auto boxed = Shown("ItemPoints/BoxItem");
    int openCount = 0, boxedCount = 0;
    for (const auto& [name, n] : open) openCount += n;
    for (const auto& [name, n] : boxed) boxedCount += n;
    EXPECT_EQ(openCount, c.pieces - c.boxed) << "seed " << seed;
    EXPECT_EQ(boxedCount, c.boxed) << "seed " << seed;
    for (int n = 1; n <= kMaxPieces; ++n) {
      const std::string name = kName + std::to_string(n);
      // Adding both groups catches a piece that lies open and in a box at once: it would count 2.
      const int times = (open.count(name) ? open.at(name) : 0) + (boxed.count(name) ? boxed.at(name) : 0);
      EXPECT_EQ(times, n <= c.pieces ? 1 : 0) << name << " seed " << seed;
    }
    // The tutorial's piece tour: every laid-out piece, open ones first, each of them shown.
    const auto& tour = view_->GetFirstPiecePoint();
    // Fatal on a mismatch, because the loop below indexes the tour up to the piece count.
    ASSERT_EQ(static_cast<int>(tour.size()), c.pieces);
    std::set<engine::Transform*> distinct(tour.begin(), tour.end());
    EXPECT_EQ(static_cast<int>(distinct.size()), c.pieces);
    for (int i = 0; i < c.pieces; ++i) {
      EXPECT_TRUE(tour[static_cast<std::size_t>(i)]->game_object().active_self());
      const bool inBox = tour[static_cast<std::size_t>(i)]->is_child_of(At("ItemPoints/BoxItem"));
      // With 5 pieces and 2 boxed, entries 0 to 2 are open ones and entries 3 and 4 lie in boxes.
      EXPECT_EQ(inBox, i >= c.pieces - c.boxed);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PieceCounts, WareHouseLayOut,
                         ::testing::Values(LayOutCase{1, 0}, LayOutCase{2, 0}, LayOutCase{3, 1},
                                           LayOutCase{4, 1}, LayOutCase{5, 2}),
                         [](const auto& param) { return std::to_string(param.param.pieces) + "Pieces"; });

TEST_F(WareHouseViewTest, KeepsNoTourOutsideTheTutorialStep) {
  Start(4);
  BattleMgr::Instance().SetGuideIndex(5);
  LayOut();
  EXPECT_TRUE(view_->GetFirstPiecePoint().empty());
}

TEST_F(WareHouseViewTest, TooFewSlotsIsALoggedErrorNotAHang) {
  // Five pieces split into 3 open and 2 boxed, so two open slots are one short. A search for a
  // free slot that kept drawing would never end here.
  Start(5, WareHouseTemplate(/*outSlots=*/2, /*boxSlots=*/3));
  // The capture has to be in place before the lay-out that logs the error.
  engine::LogCapture log;
  LayOut();
  EXPECT_TRUE(log.contains("OutItem has 2 slots for 3 pieces")) << log.lines().size();
  int openCount = 0;
  for (const auto& [name, n] : Shown("ItemPoints/OutItem")) openCount += n;
  EXPECT_EQ(openCount, 2);
  // The boxed share still lands in the boxes.
  int boxedCount = 0;
  for (const auto& [name, n] : Shown("ItemPoints/BoxItem")) boxedCount += n;
  EXPECT_EQ(boxedCount, 2);
}

TEST_F(WareHouseViewTest, ShowsOneBigOneSmallAndOneToThreeMoney) {
  Start(2);
  std::set<int> moneyCounts;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::seed(seed);
    LayOut();
    EXPECT_EQ(ActiveChildren(&At("Sundries/Big")), 1);
    EXPECT_EQ(ActiveChildren(&At("Sundries/Small")), 1);
    moneyCounts.insert(ActiveChildren(&At("Sundries/Money")));
  }
  // Three draws among three: repeats happen, so fewer than three show at times.
  EXPECT_EQ(*moneyCounts.begin() >= 1 && *moneyCounts.rbegin() <= 3, true);
  EXPECT_GT(moneyCounts.size(), 1u);
}

TEST_F(WareHouseViewTest, ThreeEqualMoneyDrawsShowOneObject) {
  // With one pile to choose from, all three draws must land on it, which makes the repeat certain
  // instead of a matter of the seed.
  Start(2, WareHouseTemplate(4, 3, {"OnlyPile"}));
  LayOut();
  EXPECT_EQ(ActiveChildren(&At("Sundries/Money")), 1);
}

TEST_F(WareHouseViewTest, HidingPutsEverythingAwayAndClosesTheBoxes) {
  Start(5);
  LayOut();
  engine::Transform& box = *At("BoxRoot").child(0);
  view_->SetEnable(true);
  // Smoke on and then off is one complete box search. It leaves the box open, giving the hide
  // below something to undo; the assertion confirms that starting point.
  view_->SetSmoke(&box, true);
  view_->SetSmoke(&box, false);
  ASSERT_FALSE(box.child(0)->game_object().active_self());
  view_->SetEnable(false);
  EXPECT_FALSE(root_->active_self());
  EXPECT_TRUE(box.child(0)->game_object().active_self());
  EXPECT_TRUE(box.game_object().get_component<engine::Collider>()->enabled());
  EXPECT_TRUE(Shown("ItemPoints/OutItem").empty());
  EXPECT_TRUE(Shown("ItemPoints/BoxItem").empty());
  EXPECT_EQ(ActiveChildren(&At("Sundries/Big")) + ActiveChildren(&At("Sundries/Small")) +
                ActiveChildren(&At("Sundries/Money")),
            0);
}

TEST_F(WareHouseViewTest, BoxSearchSmokesThenOpensTheBox) {
  Start(5);
  LayOut();
  view_->SetEnable(true);
  engine::Transform& box = *At("BoxRoot").child(1);
  view_->SetSmoke(&box, true);
  engine::GameObject* smoke = view_->smoke();
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(view_->targetBox(), &box);
  // The offset is taken from the box's world position, so the check holds wherever the warehouse
  // root stands.
  const engine::Vec3 expected = box.position() + engine::Vec3(0.f, 0.08f, -0.1f);
  EXPECT_NEAR(glm::length(smoke->transform().position() - expected), 0.f, 1e-5f);
  auto* fx = smoke->get_component<engine::ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->is_playing());
  EXPECT_TRUE(box.child(0)->game_object().active_self());
  EXPECT_FALSE(box.find("Opened")->game_object().active_self());

  view_->SetSmoke(&box, false);
  // Searched: the closed look goes and the opened one shows, so the box reads as searched.
  EXPECT_FALSE(box.child(0)->game_object().active_self());
  EXPECT_TRUE(box.find("Opened")->game_object().active_self());
  // The collider goes off with the search, and the next lay-out must switch it on again or the box
  // could not be hit in the new warehouse.
  EXPECT_FALSE(box.game_object().get_component<engine::Collider>()->enabled());
  EXPECT_FALSE(fx->is_playing());
  EXPECT_EQ(view_->targetBox(), nullptr);
  // Its last puffs play out, then the stopped smoke frees itself.
  const engine::ObjectRef ref = smoke->ref();
  Frames(1.5f);
  EXPECT_EQ(ref.get(), nullptr);

  // The next lay-out closes the box again.
  LayOut();
  EXPECT_TRUE(box.child(0)->game_object().active_self());
  EXPECT_FALSE(box.find("Opened")->game_object().active_self());
  EXPECT_TRUE(box.game_object().get_component<engine::Collider>()->enabled());
}

TEST_F(WareHouseViewTest, DoorFollowsTheDragAndSlidesOpenAtHalf) {
  Start(2);
  LayOut();
  MessageRecorder rec({SendType::SlideOpen});
  engine::Transform& door = At("BG/changku/Warehouse/Door");
  // The HUD's value for a drag: 1 - (distance dragged up) / screen height x 2.
  auto dragValue = [](float upPixels, float screenH) { return 1.f - upPixels / screenH * 2.f; };
  const float h = 800.f;
  // On a screen 800 high these drags give 0.95, 0.75 and 0.625. The y scale takes the newest value
  // and z the one before it, hence 0.625 and 0.75 below.
  for (float up : {20.f, 100.f, 150.f}) view_->SetDoorScale(dragValue(up, h));
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_NEAR(door.local_scale().y, 0.625f, 1e-5f);
  EXPECT_NEAR(door.local_scale().z, 0.75f, 1e-5f);  // one step behind
  // 200 of 800 pixels gives exactly 0.5, so this also pins that the limit itself counts as open.
  // The message must come once.
  view_->SetDoorScale(dragValue(h / 4.f, h));       // a quarter of the screen: 0.5
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"SlideOpen[]"});
  EXPECT_NEAR(door.local_scale().y, 0.5f, 1e-5f);
  EXPECT_NEAR(door.local_scale().x, 1.f, 1e-5f);
}

TEST_F(WareHouseViewTest, DoorDraggedDownGrowsAndRaisesNothing) {
  Start(2);
  LayOut();
  MessageRecorder rec({SendType::SlideOpen});
  // Values above 1 stand for a drag downwards; they stretch the door and never reach the opening
  // limit.
  for (float v : {1.1f, 1.3f, 1.5f}) view_->SetDoorScale(v);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_GT(At("BG/changku/Warehouse/Door").local_scale().y, 1.f);
  engine::LogCapture log;
  // Not-a-number compares false with everything, so a plain range test would not reliably stop it.
  // The door must keep its last good scale, 1.5.
  view_->SetDoorScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(log.contains("door scale is not a number"));
  EXPECT_NEAR(At("BG/changku/Warehouse/Door").local_scale().y, 1.5f, 1e-5f);
}

TEST_F(WareHouseViewTest, OpeningTheDoorRollsItUpAndStopsTheTip) {
  Start(2);
  LayOut();  // the tip countdown starts with the warehouse
  WareHouseInfo& info = World().wareHouseInfo();
  ASSERT_TRUE(info.canCountTip());
  engine::Transform& door = At("BG/changku/Warehouse/Door");
  // The first drag value after a lay-out changes y only; z still holds the closed door's 1, which
  // is where the roll-up starts.
  view_->SetDoorScale(0.4f);
  view_->OpenDoor();
  EXPECT_FALSE(info.canCountTip());
  EXPECT_EQ(info.tipTimer(), 0.f);
  // Half-way through a roll of about half a second z is near 0.5, with tolerance for whole frames.
  // The next 0.3 seconds run past the end, so z must rest at 0 while y keeps the dragged 0.4.
  Frames(0.25f);
  EXPECT_NEAR(door.local_scale().z, 0.5f, 0.03f);  // linear from 1
  Frames(0.3f);
  EXPECT_NEAR(door.local_scale().z, 0.f, 1e-5f);
  EXPECT_NEAR(door.local_scale().y, 0.4f, 1e-5f);
  // The next warehouse starts with a closed door.
  LayOut();
  // All three axes must be back at 1, undoing both the drag in y and the roll-up in z.
  EXPECT_EQ(door.local_scale(), engine::Vec3(1.f));
}

}  // namespace
}  // namespace curio::testing
