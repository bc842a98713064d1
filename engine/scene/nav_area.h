// The walkable area of a scene: a NavMap over a rectangle of its object's xz plane (centred on
// the object, in its frame), blocked where NavObstacle boxes stand, grown by the walkers'
// radius. Agents given the area walk its paths (NavAgent::set_area).
//
// Template fields: "size": [x, z], "cell_size", "agent_radius".
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/nav_map.h"

namespace engine {

// A box footprint that walkers go around. Template fields: "centre": [x, y, z], "size":
// [x, y, z], in the object's own (scaled) space; the default is the unit box of a scaled
// primitive.
class NavObstacle : public Component {
 public:
  Vec3 centre{0.f};
  Vec3 size{1.f};
  const char* type_name() const override { return "NavObstacle"; }
  void load(const Fields& fields) override;
};

class NavArea : public Component {
 public:
  Vec2 size{10.f, 10.f};
  float cell_size = 0.1f;
  float agent_radius = 0.1f;

  // Rasterises every NavObstacle under root (active or not; footprints off the area are
  // clipped). Returns how many obstacles were used.
  int build(const Transform& root);
  // World points of a path from `from` to `to` (from left out, heights: from's for the
  // corners, to's for the goal). Replaces out; false (out empty) when there is none.
  bool find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& out);
  // A destination many walkers head for: paths there read a precomputed distance field.
  bool add_destination(const Vec3& world);
  bool walkable(const Vec3& world) const;
  // Whether a world segment crosses no blocked cell.
  bool line_clear(const Vec3& a, const Vec3& b) const;
  NavMap& map() { return map_; }
  const NavMap& map() const { return map_; }
  bool built() const { return built_; }

  const char* type_name() const override { return "NavArea"; }
  void load(const Fields& fields) override;

 private:
  Vec2 to_area(const Vec3& world) const;

  NavMap map_;
  std::vector<Vec2> corners_;  // search output in the area's plane
  bool built_ = false;
};

}  // namespace engine
