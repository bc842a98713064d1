#include "game/scene/guide_proxy.h"

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/scene/camera_mgr.h"

namespace curio {

// The rig carries every camera, so its turn is the turn of whichever camera is drawing.
void GuideProxy::update(float dt) {
  (void)dt;
  if (!CameraMgr::HasInstance()) return;
  engine::Transform* rig = CameraMgr::Instance().rig();
  if (rig == nullptr) return;
  transform().set_rotation(rig->rotation());
}

}  // namespace curio
