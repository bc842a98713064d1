// Where things show on the screen, in the screen-space UI's units (origin at the centre, y up):
// UI controls by their rect, world canvases and scene objects projected through the camera
// that draws them. The tutorial dialog keeps clear of what these answer.
#pragma once

#include "engine/ui/ui_rect.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

// The rect a UI control (screen or world canvas) or a scene object covers on the screen; for a
// scene object the union of the visible meshes of it and its active descendants. False when
// nothing of it is drawn or it lies behind its camera.
bool ScreenRectOf(const engine::Transform& t, engine::UiRect& out);

// The camera in front of those that are on and draw o's layer; nullptr when none does.
const engine::Camera* CameraDrawing(const engine::GameObject& o);

// r grown by `by` units on every side; the smallest rect holding both a and b.
engine::UiRect Grown(const engine::UiRect& r, float by);
engine::UiRect Joined(const engine::UiRect& a, const engine::UiRect& b);

}  // namespace curio
