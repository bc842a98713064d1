// Walks its object straight towards a destination at a fixed speed, turning to face where it
// walks. Moves only while enabled; disabling drops the destination.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class NavAgent : public Behaviour {
 public:
  float speed = 1.f;              // world units per second
  float angular_speed = 720.f;    // degrees per second about world y
  float stopping_distance = 0.f;  // arrives this far from the destination
  bool update_rotation = true;

  void set_destination(const Vec3& world_point);
  void reset_path() { has_destination_ = false; }
  bool has_destination() const { return has_destination_; }
  const Vec3& destination() const { return destination_; }
  // Distance left to the destination, 0 without one.
  float remaining_distance() const;
  // Has a destination and stands within stopping_distance of it.
  bool has_arrived() const;

  const char* type_name() const override { return "NavAgent"; }
  void load(const Fields& fields) override;

 protected:
  void update(float dt) override;
  void on_disable() override { reset_path(); }

 private:
  Vec3 destination_{0.f};
  bool has_destination_ = false;
};

}  // namespace engine
