// Walks its object towards a destination at a fixed speed, turning to face where it walks.
// Given a NavArea it walks the area's path around obstacles, corner by corner; without one
// (or when the area has no path) it walks straight. Moves only while enabled; disabling
// drops the destination.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {

class NavArea;

class NavAgent : public Behaviour {
 public:
  float speed = 1.f;              // world units per second
  float angular_speed = 720.f;    // degrees per second about world y
  float stopping_distance = 0.f;  // arrives this far from the destination
  bool update_rotation = true;

  void set_area(NavArea* area);
  NavArea* area() const { return area_.get(); }
  // Finds the path at once (over the area when there is one).
  void set_destination(const Vec3& world_point);
  void reset_path();
  bool has_destination() const { return has_destination_; }
  const Vec3& destination() const { return destination_; }
  // The corners still to walk, the last one the destination (or the walkable point nearest
  // to it).
  const std::vector<Vec3>& path() const { return path_; }
  std::size_t next_corner() const { return corner_; }
  // Distance left along the path, 0 without a destination.
  float remaining_distance() const;
  // Has a destination and stands within stopping_distance of the path's end.
  bool has_arrived() const;

  const char* type_name() const override { return "NavAgent"; }
  void load(const Fields& fields) override;

 protected:
  void awake() override;
  void update(float dt) override;
  void on_disable() override { reset_path(); }

 private:
  void turn_towards(const Vec3& dir, float dt);

  Ref<NavArea> area_;
  Vec3 destination_{0.f};
  bool has_destination_ = false;
  std::vector<Vec3> path_;
  std::size_t corner_ = 0;
};

}  // namespace engine
