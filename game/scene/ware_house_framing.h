// The warehouse camera's field of view for the screen: the narrowest at which every box,
// slot, piece of junk and money pile lies inside the part of the screen the search HUD leaves
// free, so each is seen whole and as large as the screen allows, at any screen shape.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace curio {

// A world-space box that must be seen whole.
struct FramedBox {
  engine::Vec3 centre{0.f};
  engine::Vec3 half{0.f};
};

// The boxes under a warehouse root: the colliders of its boxes and junk (shown or not) and a
// box around every item slot.
std::vector<FramedBox> WareHouseContent(const engine::Transform& wareHouse);

// The narrowest vertical field of view, in degrees within [minFov, maxFov], at which cam (a
// perspective camera in its final pose) shows every box inside the free part of a w x h pixel
// screen whose UI draws unitPx pixels a unit. maxFov when even that does not hold them all.
float FitWareHouseFov(engine::Camera& cam, const std::vector<FramedBox>& boxes, float w, float h,
                      float unitPx, float minFov = 30.f, float maxFov = 100.f);

}  // namespace curio
