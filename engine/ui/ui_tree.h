// Shared helpers of the UI passes (layout, ray casts, drawing): what clips, how canvas units
// map to pixels, where a pointer meets a canvas.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/ui/ui_screen.h"

namespace engine {

class Canvas;
class GameObject;

namespace ui_tree {

// A RectMask or ScrollView that is enabled clips its descendants to its rect.
bool clips(const GameObject& object);

// Canvas units (centre origin, y up) -> pointer pixels (top-left origin, y down).
Mat4 units_to_pixels(const UiScreen& screen);

// Where the pointer meets a canvas: the point in the canvas object's world space (screen
// canvases: their world space is taken as canvas units) and the distance along the camera ray
// (0 for screen canvases). Nothing when a world canvas has no camera or the ray misses.
struct CanvasPoint {
  Vec3 world{0.f};
  float distance = 0.f;
};
std::optional<CanvasPoint> pointer_on_canvas(const Canvas& canvas, Vec2 pixel, const UiScreen& screen);

// Local point of an element for a canvas world point.
Vec2 local_point(const GameObject& object, const Vec3& world);

}  // namespace ui_tree
}  // namespace engine
