// Object pool: naming, reuse of the instance idle longest, template cache, recycle, positions.
#include "game/frame/object_pool.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/frame/local_asset_mgr.h"
#include "tests/game/frame/content_dir.h"

namespace curio {
namespace {

// Checks that ObjectPool builds instances from templates, takes them back and hands them out
// again. Get looks for an idle instance under the template's name plus "(Clone)" and otherwise
// builds one from a cached or newly loaded template. Recycle deactivates an instance and files it
// under its current name. The position, yaw and scale in this template are distinct from the
// defaults, so the tests can tell kept values from reset ones.
constexpr const char* kPiece =
    R"({"name": "Piece", "position": [1, 2, 3], "euler": [0, 30, 0], "scale": [2, 2, 2],
        "children": [{"name": "Dot"}]})";

// Members are built in order: the content root first, then the scene, then the "List" object that
// lives in it. TearDown drops the pool while the scene still exists.
struct ObjectPoolTest : ::testing::Test {
  testing::ContentDir content;
  engine::Scene scene;
  engine::GameObject& list = scene.create("List");
  void SetUp() override {
    content.write("Model/Piece.json", kPiece);
    // Same file name as the first template but another position, which shows which of the two an
    // instance came from.
    content.write("Other/Piece.json", R"({"name": "OtherPiece", "position": [9, 9, 9]})");
    content.write("Coin.json", R"({"name": "Coin"})");
    ObjectPool::Instance().Init();
  }
  void TearDown() override { DropAllSingletonsForTests(); }
  ObjectPool& pool() { return ObjectPool::Instance(); }
};

TEST_F(ObjectPoolTest, InitCreatesThePoolRoot) {
  ASSERT_NE(pool().PoolTrans(), nullptr);
  EXPECT_EQ(pool().GetTrans()->game_object().name(), "Pool");
  EXPECT_EQ(scene.find("Pool"), &pool().PoolTrans()->game_object());
}

TEST_F(ObjectPoolTest, NamesInstancesAfterTheTemplateAndActivatesThem) {
  engine::GameObject* a = pool().Get("Model", "Piece", &list.transform(), false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Piece(Clone)");
  EXPECT_TRUE(a->active_self());
  EXPECT_EQ(a->transform().parent(), &list.transform());
  EXPECT_NE(a->find("Dot"), nullptr);
  // This form takes neither folder nor parent: the template is looked up at the content root, and
  // the instance goes under the pool's own root.
  engine::GameObject* coin = pool().Get("Coin", false);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->transform().parent(), pool().PoolTrans());
}

// Idle instances leave in the order they arrived: `a` was recycled first, so it comes back first.
TEST_F(ObjectPoolTest, ReusesTheInstanceIdleLongest) {
  engine::GameObject* a = pool().Get("Model", "Piece", &list.transform(), false);
  engine::GameObject* b = pool().Get("Model", "Piece", &list.transform(), false);
  ASSERT_NE(a, b);
  // The flag decides the parent. With true the instance moves under the pool root, with false it
  // stays under the list.
  pool().Recycle(a, true);
  pool().Recycle(b, false);
  EXPECT_FALSE(a->active_self());
  EXPECT_EQ(a->transform().parent(), pool().PoolTrans());
  EXPECT_EQ(b->transform().parent(), &list.transform());
  EXPECT_EQ(pool().IdleCount("Piece(Clone)"), 2u);

  engine::GameObject& other = scene.create("Other");
  // The reused instance is activated again and moved to the parent given in this call, not back to
  // its old one.
  engine::GameObject* again = pool().Get("Model", "Piece", &other.transform(), false);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->active_self());
  EXPECT_EQ(again->transform().parent(), &other.transform());
  EXPECT_EQ(pool().Get("Model", "Piece", &other.transform(), false), b);
  EXPECT_EQ(pool().IdleCount("Piece(Clone)"), 0u);
}

// Templates are kept by name without the folder, so two templates that share a name cannot both be
// used through one pool.
TEST_F(ObjectPoolTest, LoadsATemplateOnceAndCachesItByNameAlone) {
  engine::GameObject* a = pool().Get("Model", "Piece", &list.transform(), false);
  ASSERT_NE(a, nullptr);
  // With the file and the loader's cache gone, only the pool's own cache can serve.
  content.remove("Model/Piece.json");
  engine::Resources::clear_cache();
  engine::GameObject* b = pool().Get("Model", "Piece", &list.transform(), false);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Another folder, same name: still the template loaded first.
  engine::GameObject* c = pool().Get("Other", "Piece", &list.transform(), false);
  ASSERT_NE(c, nullptr);
  // (1, 2, 3) belongs to Model/Piece. The file in Other would have given (9, 9, 9) and no "Dot"
  // child.
  EXPECT_EQ(c->transform().local_position(), engine::Vec3(1, 2, 3));
  EXPECT_NE(c->find("Dot"), nullptr);
}

// The name at the moment of recycling is the key. The renamed object waits under "Renamed", while
// Get searches "Piece(Clone)" and builds a new one, so renaming takes an instance out of
// circulation.
TEST_F(ObjectPoolTest, AnInstanceRenamedBeforeRecyclingIsNeverHandedOutForItsTemplate) {
  engine::GameObject* a = pool().Get("Model", "Piece", &list.transform(), false);
  a->set_name("Renamed");
  pool().Recycle(a, true);
  EXPECT_EQ(pool().IdleCount("Renamed"), 1u);
  engine::GameObject* b = pool().Get("Model", "Piece", &list.transform(), false);
  EXPECT_NE(b, a);
  EXPECT_FALSE(a->active_self());
}

TEST_F(ObjectPoolTest, ResetPosZeroesPositionAndRotationButNeverScale) {
  struct Case {
    bool reset;
    engine::Vec3 pos;
    float yaw;
  };
  // The first round builds an instance and keeps the template's values. The second reuses it with
  // reset on, giving position 0 and yaw 0 while scale stays 2.
  for (const Case c : {Case{false, engine::Vec3(1, 2, 3), 30.0f}, Case{true, engine::Vec3(0), 0.0f}}) {
    engine::GameObject* a = pool().Get("Model", "Piece", &list.transform(), c.reset);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().local_position(), c.pos);
    EXPECT_NEAR(a->transform().local_euler_angles().y, c.yaw, 1e-3f);
    EXPECT_EQ(a->transform().local_scale(), engine::Vec3(2));
    pool().Recycle(a, true);
  }
}

// Reuse does not restore the template's values: whatever local position and scale the last user
// left will come back. Callers that need a known place pass reset or set it themselves.
TEST_F(ObjectPoolTest, KeepsTheLocalPositionAnInstanceHadWhenRecycled) {
  engine::GameObject* a = pool().Get("Model", "Piece", &list.transform(), false);
  a->transform().set_local_position(engine::Vec3(5, 6, 7));
  a->transform().set_local_scale(engine::Vec3(0.5f));
  pool().Recycle(a, true);
  engine::GameObject& other = scene.create("Other");
  // The offset parent shows that the local position is kept and not the world position: (5, 6, 7)
  // under this parent lies at x = 105.
  other.transform().set_position(engine::Vec3(100, 0, 0));
  engine::GameObject* b = pool().Get("Model", "Piece", &other.transform(), false);
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->transform().local_position(), engine::Vec3(5, 6, 7));
  EXPECT_EQ(b->transform().local_scale(), engine::Vec3(0.5f));
}

TEST_F(ObjectPoolTest, AMissingTemplateLogsAndGivesNothing) {
  engine::LogCapture log;
  EXPECT_EQ(pool().Get("Model", "Nope", &list.transform(), false), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Failed Load_Template from Model/Nope"));
  // Not cached as missing: shipping the file later works.
  content.write("Model/Nope.json", R"({"name": "Nope"})");
  EXPECT_NE(pool().Get("Model", "Nope", &list.transform(), false), nullptr);
}

// The second Recycle only warns. Without that guard the object would be queued twice, and two
// callers would share one instance.
TEST_F(ObjectPoolTest, RecyclingTwiceDoesNotHandOneInstanceOutTwice) {
  engine::LogCapture log;
  engine::GameObject* a = pool().Get("Coin", false);
  pool().Recycle(a, true);
  pool().Recycle(a, true);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "already in the pool"));
  EXPECT_EQ(pool().IdleCount("Coin(Clone)"), 1u);
  EXPECT_EQ(pool().Get("Coin", false), a);
  // The only idle entry was used by the line before, so this call has to build a new instance.
  EXPECT_NE(pool().Get("Coin", false), a);
  EXPECT_EQ(pool().Recycle(nullptr, true), nullptr);
}

TEST_F(ObjectPoolTest, AnIdleInstanceDestroyedMeanwhileIsSkipped) {
  engine::GameObject* a = pool().Get("Coin", false);
  engine::GameObject* b = pool().Get("Coin", false);
  pool().Recycle(a, true);
  pool().Recycle(b, true);
  // Destroyed while idle and removed from the scene before the next Get, so the oldest idle entry
  // stands for an object that is gone. Get has to pass over it and return `b`.
  a->destroy();
  scene.flush_destroyed();
  EXPECT_EQ(pool().Get("Coin", false), b);
}

}  // namespace
}  // namespace curio
