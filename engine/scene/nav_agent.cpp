// Straight-line walking towards a destination.
#include "engine/scene/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rotation.h"

namespace engine {

void NavAgent::set_destination(const Vec3& p) {
  destination_ = p;
  has_destination_ = true;
}

float NavAgent::remaining_distance() const {
  if (!has_destination_) return 0.f;
  return glm::length(destination_ - transform().position());
}

bool NavAgent::has_arrived() const {
  return has_destination_ && remaining_distance() <= stopping_distance + 1e-5f;
}

void NavAgent::update(float dt) {
  if (!has_destination_ || dt <= 0.f) return;
  Transform& t = transform();
  const Vec3 pos = t.position();
  const Vec3 to = destination_ - pos;
  const float dist = glm::length(to);
  const float step = dist - stopping_distance;
  if (step <= 0.f) return;
  const Vec3 dir = to / dist;
  const float move = std::min(step, std::max(0.f, speed) * dt);
  t.set_position(pos + dir * move);
  if (update_rotation && (std::abs(dir.x) > 1e-5f || std::abs(dir.z) > 1e-5f)) {
    // Turn about world y towards the walking direction, at most angular_speed per second.
    const Quat want = look_rotation(Vec3(dir.x, 0.f, dir.z));
    const Quat have = t.rotation();
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(have) * want)));
    const float max_turn = std::max(0.f, angular_speed) * dt;
    if (angle <= max_turn || angle < 1e-3f) {
      t.set_rotation(want);
    } else {
      t.set_rotation(glm::slerp(have, want, max_turn / angle));
    }
  }
}

void NavAgent::load(const Fields& f) {
  Component::load(f);
  f.read("speed", speed);
  f.read("angular_speed", angular_speed);
  f.read("stopping_distance", stopping_distance);
  f.read("update_rotation", update_rotation);
}

}  // namespace engine
