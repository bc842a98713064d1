/*
 * Adds speed times dt to the local Euler angles on each update, so 90 over half a second turns 45
 * degrees.
 */
#include "game/scene/rotate_proxy.h"

#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace curio {

void RotateProxy::load(const engine::Fields& fields) {
  engine::Behaviour::load(fields);
  fields.read("speed", speed);
}

void RotateProxy::update(float dt) {
  transform().set_local_euler_angles(transform().local_euler_angles() + speed * dt);
}

}  // namespace curio
