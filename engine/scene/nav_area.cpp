/*
 * Moves points between the world and the area's own xz plane, where a NavMap does the grid work.
 * Build has to run before the queries, which answer false until then. It starts the map afresh, so
 * obstacles that move need another build, and destinations have to be added again after it.
 */
#include "engine/scene/nav_area.h"

#include <array>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

void NavObstacle::load(const Fields& f) {
  Component::load(f);
  f.read("centre", centre);
  f.read("size", size);
}

void NavArea::load(const Fields& f) {
  Component::load(f);
  f.read("size", size);
  f.read("cell_size", cell_size);
  f.read("agent_radius", agent_radius);
}

Vec2 NavArea::to_area(const Vec3& world) const {
  const Vec3 p = transform().inverse_transform_point(world);
  return {p.x, p.z};
}

int NavArea::build(const Transform& root) {
  map_.reset(-size * 0.5f, size * 0.5f, cell_size);
  std::vector<NavObstacle*> obstacles;
  root.game_object().get_components_in_children<NavObstacle>(obstacles, true);
  int used = 0;
  for (const NavObstacle* o : obstacles) {
    // Skips disabled components, even though the search above also takes in inactive objects.
    if (!o->enabled()) continue;
    const Transform& t = o->transform();
    const Vec3 h = o->size * 0.5f;
    // The footprint: the box's four bottom corners seen from above in the area's frame.
    std::array<Vec2, 4> quad;
    // Listed in order around the rectangle, because block_convex treats neighbouring entries as
    // edges.
    const Vec3 local[4] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}};
    for (int i = 0; i < 4; ++i) quad[i] = to_area(t.transform_point(o->centre + local[i]));
    map_.block_convex(quad, agent_radius);
    ++used;
  }
  corners_.reserve(256);
  built_ = true;
  return used;
}

bool NavArea::find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& out) {
  out.clear();
  if (!built_ || !map_.find_path(to_area(from), to_area(to), corners_)) return false;
  const Transform& t = transform();
  // Corners are lifted back at the start's height within the area, then given world heights: of
  // three points, two take from.y and the last to.y.
  const float plane_y = t.inverse_transform_point(from).y;
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    Vec3 p = t.transform_point(Vec3(corners_[i].x, plane_y, corners_[i].y));
    p.y = i + 1 == corners_.size() ? to.y : from.y;
    out.push_back(p);
  }
  return true;
}

bool NavArea::add_destination(const Vec3& world) { return built_ && map_.add_field(to_area(world)); }

bool NavArea::walkable(const Vec3& world) const { return built_ && map_.walkable(to_area(world)); }

bool NavArea::line_clear(const Vec3& a, const Vec3& b) const {
  return built_ && map_.line_clear(to_area(a), to_area(b));
}

}  // namespace engine
