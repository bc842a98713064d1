// Walking a path of corners towards a destination.
#include "engine/scene/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/nav_area.h"
#include "engine/scene/rotation.h"

namespace engine {

// Follows a list of world-space corners, with an index marking the one being walked to. Setting a
// destination fills the list, from the area's path or with the goal alone; each update then spends
// the frame's distance along it and turns the object. The index stops at the last corner rather
// than passing it, which is what the arrival test relies on.
void NavAgent::awake() { path_.reserve(32); }

void NavAgent::set_area(NavArea* area) { area_ = area; }

void NavAgent::reset_path() {
  has_destination_ = false;
  path_.clear();
  corner_ = 0;
}

void NavAgent::set_destination(const Vec3& p) {
  destination_ = p;
  has_destination_ = true;
  corner_ = 0;
  NavArea* area = area_.get();
  // The search replaces path_ itself; the straight fallback below serves both a missing area and a
  // failed search.
  if (area != nullptr && area->find_path(transform().position(), p, path_)) return;
  if (area != nullptr)
    Log::warning("NavAgent " + game_object().name() + ": no path on the walkable area; walking straight");
  path_.clear();
  path_.push_back(p);
}

float NavAgent::remaining_distance() const {
  if (!has_destination_ || corner_ >= path_.size()) return 0.f;
  float d = glm::length(path_[corner_] - transform().position());
  for (std::size_t i = corner_ + 1; i < path_.size(); ++i) d += glm::length(path_[i] - path_[i - 1]);
  return d;
}

bool NavAgent::has_arrived() const {
  // Being near the end in a straight line is not enough: the last corner must be the current one.
  // The small margin absorbs rounding where update stops.
  return has_destination_ && corner_ + 1 >= path_.size() && remaining_distance() <= stopping_distance + 1e-5f;
}

void NavAgent::update(float dt) {
  if (!has_destination_ || dt <= 0.f || path_.empty()) return;
  Transform& t = transform();
  Vec3 pos = t.position();
  float budget = std::max(0.f, speed) * dt;
  Vec3 heading(0.f);
  // Walks the frame's distance through as many corners as it reaches.
  while (budget > 0.f && corner_ < path_.size()) {
    const bool last = corner_ + 1 == path_.size();
    const Vec3 to = path_[corner_] - pos;
    const float dist = glm::length(to);
    // Only the last leg is shortened by the stopping distance. With speed 2 and dt 0.5 the budget
    // is 1, so a corner 0.4 away leaves 0.6 for the next leg.
    const float step = last ? dist - stopping_distance : dist;
    // Also skips a corner the agent already stands on, before the division by its distance.
    if (step <= 1e-6f) {
      if (last) break;
      ++corner_;
      continue;
    }
    const Vec3 dir = to / dist;
    const float move = std::min(step, budget);
    pos += dir * move;
    budget -= move;
    heading = dir;
    if (move >= step && !last) ++corner_;
  }
  t.set_position(pos);
  if (update_rotation) turn_towards(heading, dt);
}

void NavAgent::turn_towards(const Vec3& dir, float dt) {
  // A zero heading, when nothing was walked, or a vertical one has no direction to face.
  if (std::abs(dir.x) <= 1e-5f && std::abs(dir.z) <= 1e-5f) return;
  // Turn about world y towards the walking direction, at most angular_speed per second.
  Transform& t = transform();
  const Quat want = look_rotation(Vec3(dir.x, 0.f, dir.z));
  const Quat have = t.rotation();
  const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(have) * want)));
  const float max_turn = std::max(0.f, angular_speed) * dt;
  if (angle <= max_turn || angle < 1e-3f) {
    t.set_rotation(want);
  } else {
    // At 720 degrees per second and dt 1/60 the limit is 12 degrees, so a 90 degree turn advances
    // by 12/90 of the way.
    t.set_rotation(glm::slerp(have, want, max_turn / angle));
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
