#include "game/scene/light_mgr.h"

#include "engine/scene/transform.h"

namespace curio {

// World angles: the light may sit under a turned parent, and its numbers are the world's.
void LightMgr::ChangeLightEluer(bool isSearch) {
  transform().set_euler_angles(isSearch ? searchEuler : normalEuler);
}

void LightMgr::start() { transform().set_euler_angles(normalEuler); }

}  // namespace curio
