// Navigation agent: straight walking, arrival, disabling.
#include "engine/scene/nav_agent.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class NavAgentTest : public testing::Test {
 protected:
  // The body runs after all members are initialised, so agent is ready here although it is
  // declared further down.
  NavAgentTest() { agent.speed = 2; }
  Scene scene;
  GameObject& visitor = scene.create("visitor");
  NavAgent& agent = visitor.add_component<NavAgent>();
};

TEST_F(NavAgentTest, WalksStraightAtItsSpeedAndArrivesExactly) {
  // A 3-4-5 triangle keeps the numbers round: the way is 5 long, one second at speed 2 leaves 3,
  // and x has moved 2 * 3/5 = 1.2.
  agent.set_destination({3, 0, 4});
  EXPECT_FLOAT_EQ(agent.remaining_distance(), 5.f);
  scene.tick(1.f);
  EXPECT_NEAR(agent.remaining_distance(), 3.f, 1e-4f);
  EXPECT_NEAR(visitor.transform().position().x, 1.2f, 1e-4f);
  EXPECT_FALSE(agent.has_arrived());
  // Faces where it walks.
  const Vec3 f = visitor.transform().forward();
  EXPECT_NEAR(f.x, 0.6f, 1e-3f);
  EXPECT_NEAR(f.z, 0.8f, 1e-3f);
  scene.tick(2.f);  // more than enough: stops on the destination
  EXPECT_TRUE(agent.has_arrived());
  EXPECT_NEAR(glm::length(visitor.transform().position() - Vec3(3, 0, 4)), 0.f, 1e-5f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
  agent.stopping_distance = 1;
  agent.set_destination({0, 0, 10});
  // Ten seconds at speed 2 could cover 20, so the surplus ticks show that the agent stays at 10 -
  // 1 = 9 and does not creep closer.
  for (int i = 0; i < 10; ++i) scene.tick(1.f);
  EXPECT_NEAR(visitor.transform().position().z, 9.f, 1e-4f);
  EXPECT_TRUE(agent.has_arrived());
}

TEST_F(NavAgentTest, DisabledAgentStandsStillAndForgetsItsDestination) {
  agent.set_destination({0, 0, 10});
  agent.set_enabled(false);
  scene.tick(1.f);
  EXPECT_EQ(visitor.transform().position(), Vec3(0));
  EXPECT_FALSE(agent.has_destination());
  // Having no destination does not count as having arrived.
  EXPECT_FALSE(agent.has_arrived());
  agent.set_enabled(true);
  agent.set_destination({0, 0, 10});
  scene.tick(1.f);
  EXPECT_NEAR(visitor.transform().position().z, 2.f, 1e-4f);
}

TEST_F(NavAgentTest, WalksInWorldSpaceUnderATurnedParent) {
  auto& root = scene.create("PeopleRoot");
  root.transform().set_euler_angles({0, 35.731f, 0});
  root.transform().set_position({5, 0, 5});
  // Re-parenting keeps the world position by default, so the visitor still starts at the world
  // origin although its parent stands at (5, 0, 5).
  visitor.transform().set_parent(&root.transform());
  visitor.transform().set_local_scale({0.15f, 0.15f, 0.15f});
  agent.set_destination({0, 0, 7});
  // Half a second at speed 2 must be one unit in world space, neither shortened by the 0.15 scale
  // nor turned by the parent.
  scene.tick(0.5f);
  EXPECT_NEAR(glm::length(visitor.transform().position() - Vec3(0, 0, 1)), 0.f, 1e-4f);
}

}  // namespace
}  // namespace engine
