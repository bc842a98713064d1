// The walkable grid: paths around obstacles, no squeezing through corners, snapping of
// blocked ends, and the area built from obstacle boxes under a turned frame.
#include "engine/scene/nav_map.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/nav_agent.h"
#include "engine/scene/nav_area.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::vector<Vec2> Box(Vec2 lo, Vec2 hi) { return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}; }

// Every leg of the path (from the start) stays on walkable cells.
void ExpectWalkable(const NavMap& map, Vec2 from, const std::vector<Vec2>& path) {
  Vec2 a = from;
  for (const Vec2& b : path) {
    EXPECT_TRUE(map.line_clear(a, b)) << "(" << a.x << "," << a.y << ") -> (" << b.x << "," << b.y << ")";
    a = b;
  }
}

TEST(NavMap, WalksAroundAWallThroughItsGapWithFewCorners) {
  NavMap map;
  map.reset({0, 0}, {10, 10}, 0.1f);
  // A wall across the middle with a gap near its right end.
  const auto wall = Box({0, 4.9f}, {8, 5.1f});
  map.block_convex(wall, 0.1f);
  std::vector<Vec2> path;
  ASSERT_TRUE(map.find_path({1, 1}, {1, 9}, path));
  ExpectWalkable(map, {1, 1}, path);
  EXPECT_LE(path.size(), 4u) << "string pulling leaves only the turns at the gap";
  EXPECT_EQ(path.back(), Vec2(1, 9));
  bool throughGap = false;
  for (const Vec2& p : path) throughGap |= p.x > 8.f;
  EXPECT_TRUE(throughGap);
  EXPECT_FALSE(map.line_clear({1, 1}, {1, 9}));
  // A free straight line needs no search at all.
  ASSERT_TRUE(map.find_path({1, 1}, {7, 2}, path));
  EXPECT_EQ(path, std::vector<Vec2>{Vec2(7, 2)});
  EXPECT_EQ(map.last_expanded(), 0);
}

TEST(NavMap, NeverSqueezesDiagonallyBetweenTwoTouchingBlocks) {
  NavMap map;
  map.reset({0, 0}, {4, 4}, 1.f);
  map.block_convex(Box({1.2f, 2.2f}, {1.8f, 2.8f}), 0.f);  // cell (1, 2)
  map.block_convex(Box({2.2f, 1.2f}, {2.8f, 1.8f}), 0.f);  // cell (2, 1)
  EXPECT_FALSE(map.line_clear({1.5f, 1.5f}, {2.5f, 2.5f}));
  std::vector<Vec2> path;
  ASSERT_TRUE(map.find_path({1.5f, 1.5f}, {2.5f, 2.5f}, path));
  EXPECT_GE(path.size(), 2u);
  ExpectWalkable(map, {1.5f, 1.5f}, path);
}

TEST(NavMap, BlockedEndsMoveToTheNearestWalkableCellAndSealedGoalsHaveNoPath) {
  NavMap map;
  map.reset({0, 0}, {10, 10}, 0.5f);
  map.block_convex(Box({4, 4}, {6, 6}), 0.f);
  std::vector<Vec2> path;
  ASSERT_TRUE(map.find_path({1, 5}, {5, 5}, path));  // the goal inside the block
  EXPECT_TRUE(map.walkable(path.back()));
  EXPECT_LT(glm::length(path.back() - Vec2(5, 5)), 1.5f);
  // A room sealed all round: nothing reaches its middle.
  map.block_convex(Box({0, 8}, {3, 8.4f}), 0.f);
  map.block_convex(Box({2.6f, 8}, {3, 10}), 0.f);
  EXPECT_FALSE(map.find_path({1, 1}, {1, 9.5f}, path));
  EXPECT_TRUE(path.empty());
}

float Length(Vec2 from, const std::vector<Vec2>& path) {
  float d = 0.f;
  for (const Vec2& p : path) d += glm::length(p - from), from = p;
  return d;
}

TEST(NavMap, ADestinationsFieldGivesAsShortAPathAsTheSearch) {
  NavMap map;
  map.reset({0, 0}, {10, 10}, 0.1f);
  map.block_convex(Box({0, 4.9f}, {8, 5.1f}), 0.1f);
  map.block_convex(Box({3, 6}, {3.4f, 10}), 0.1f);
  map.block_convex(Box({5, 0}, {5.3f, 3.5f}), 0.1f);
  const Vec2 goal(1, 9);
  const Vec2 starts[] = {{1, 1}, {9, 1}, {6.5f, 0.5f}, {9.5f, 9.5f}, {4, 5.5f}};
  std::vector<float> searched;
  std::vector<Vec2> path;
  for (Vec2 s : starts) {
    ASSERT_TRUE(map.find_path(s, goal, path));
    searched.push_back(Length(s, path));
  }
  ASSERT_TRUE(map.add_field(goal));
  for (std::size_t i = 0; i < std::size(starts); ++i) {
    ASSERT_TRUE(map.find_path(starts[i], goal, path));
    EXPECT_EQ(map.last_expanded(), 0) << "read from the field";
    ExpectWalkable(map, starts[i], path);
    EXPECT_EQ(path.back(), goal);
    EXPECT_NEAR(Length(starts[i], path), searched[i], 0.15f) << i;
  }
  // New obstacles drop the field: its distances no longer hold.
  map.block_convex(Box({0.5f, 7.5f}, {2, 7.7f}), 0.1f);
  EXPECT_EQ(map.field_count(), 0u);
}

TEST(NavArea, AgentsWalkAroundObstacleBoxesUnderATurnedFrame) {
  Scene scene;
  GameObject& world = scene.create("World");
  world.transform().set_euler_angles({0, 35.731f, 0});
  GameObject& areaGO = scene.create("Area");
  areaGO.transform().set_parent(&world.transform(), Transform::Keep::Local);
  NavArea& area = areaGO.add_component<NavArea>();
  area.size = {6, 6};
  area.cell_size = 0.1f;
  area.agent_radius = 0.1f;
  // A scaled unit box (a wall 4 long) across the way, in the turned frame.
  GameObject& wall = scene.create("Wall");
  wall.transform().set_parent(&world.transform(), Transform::Keep::Local);
  wall.transform().set_local_scale({4, 0.5f, 0.2f});
  wall.add_component<NavObstacle>();
  ASSERT_EQ(area.build(world.transform()), 1);

  const Vec3 from = world.transform().transform_point({0, 0, -2});
  const Vec3 to = world.transform().transform_point({0, 0, 2});
  EXPECT_FALSE(area.line_clear(from, to));
  GameObject& walker = scene.create("Walker");
  walker.transform().set_position(from);
  NavAgent& agent = walker.add_component<NavAgent>();
  agent.speed = 2.f;
  agent.set_area(&area);
  agent.set_destination(to);
  ASSERT_GE(agent.path().size(), 2u) << "a corner at the wall's end";
  EXPECT_GT(agent.remaining_distance(), glm::length(to - from) + 0.5f);
  for (int i = 0; i < 300 && !agent.has_arrived(); ++i) {
    scene.tick(1.f / 30.f);
    EXPECT_TRUE(area.walkable(walker.transform().position()));
  }
  EXPECT_TRUE(agent.has_arrived());
  EXPECT_LT(glm::length(walker.transform().position() - to), 1e-3f);
}

}  // namespace
}  // namespace engine
