// Framing an orthographic view for the screen: the smallest size (the largest picture) and a
// slide of the camera across its view at which every given world box lies inside its own
// part of the screen (clear of the HUD, of a window's panel, of the edges), at any shape.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/ware_house_framing.h"

namespace engine {
class Transform;
}  // namespace engine

namespace curio {

// A world box and the part of a w x h screen it must lie in: pointer pixels, y down from the
// top-left (min is the top-left corner).
struct FramedRegion {
  FramedBox box;
  engine::UiRect allowed;
};

struct OrthoFit {
  float size = 1.f;         // orthographic half-height
  engine::Vec2 shift{0.f};  // along the camera's right and up, from the pose
  bool whole = false;       // every box fits its region; false: maxSize, as near as it gets
};

// The first size from minSize up (in steps of 1 %) at which one shift puts every box in its
// region; of the shifts that do, the one nearest no shift. pose is the camera's transform.
OrthoFit FitOrtho(const engine::Transform& pose, std::span<const FramedRegion> regions, float w, float h,
                  float minSize, float maxSize);

// Where the camera stands for the fit's shift: pose + right x shift.x, and the shift up the
// view made along the ground (the height kept), which an orthographic picture cannot tell apart.
engine::Vec3 ShiftedPosition(const engine::Transform& pose, engine::Vec2 shift);

// The world box around the drawn meshes of t and its active descendants; false when none.
bool MeshBox(const engine::Transform& t, FramedBox& out);
// The world box around a UI control's rect (a world canvas's child), active or not.
bool RectBox(const engine::Transform& t, FramedBox& out);
FramedBox Joined(const FramedBox& a, const FramedBox& b);

// A screen-canvas control's rect in pointer pixels (y down); false when it has no rect.
bool PixelRectOf(const engine::Transform& t, engine::UiRect& out);

}  // namespace curio
