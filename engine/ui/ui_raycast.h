// UI ray casts: which element is under a pointer pixel. Screen canvases are tried top layer
// first (System, Tips, Modal, Normal; then higher sort order, later canvas), inside a canvas
// the element drawn last wins (later sibling, then child over parent); world canvases come
// after every screen canvas, nearest to their camera first. Inactive objects, disabled
// components, groups that do not block raycasts and points outside a clipping ancestor
// (RectMask, ScrollView) never hit. A button or pointer area takes a press on a rect grown to
// at least kUiMinTouchPixels a side (pointer pixels: CSS pixels in the browser), so a control
// drawn small on a small or squat screen still takes a fingertip; what lies on top still wins.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui_screen.h"

namespace engine {

inline constexpr float kUiMinTouchPixels = 44.f;

class Canvas;
class GameObject;
class Graphic;
class Scene;
class UiCollider;

struct UiHit {
  GameObject* object = nullptr;  // the element hit
  Canvas* canvas = nullptr;      // its root canvas
  Vec2 local_point{0.f};         // where, in the element's local units
  Vec3 world_point{0.f};         // world point (world canvases; canvas units for screen ones)
  float distance = 0.f;          // along the camera ray (world canvases), 0 on screen canvases
  explicit operator bool() const { return object != nullptr; }
};

class UiRaycast {
 public:
  // Topmost graphic (image or text) with raycast_target set under the pixel.
  static UiHit pick(const Scene& scene, Vec2 pixel, const UiScreen& screen);
  static UiHit pick(const Scene& scene, Vec2 pixel);  // at UiScreen::current()
  // Every such graphic under the pixel, topmost first. Reuses `out`'s capacity.
  static void pick_all(const Scene& scene, Vec2 pixel, const UiScreen& screen, std::vector<UiHit>& out);
  // Topmost UiCollider under the pixel whose object is on a layer of `mask`; the caller
  // reads its tag from hit.object. Graphics do not block colliders.
  static UiHit pick_collider(const Scene& scene, Vec2 pixel, const UiScreen& screen,
                             LayerMask mask = Layers::kAll);
  static UiHit pick_collider(const Scene& scene, Vec2 pixel, LayerMask mask = Layers::kAll);

  // The pixel in an element's local units (through its canvas, and the canvas camera for world
  // canvases). False when the element is not under a canvas or the ray misses the plane.
  static bool to_local(const GameObject& object, Vec2 pixel, const UiScreen& screen, Vec2& out);
  // Whether the pixel hits the element's rect, its clipping ancestors included.
  static bool hits(const GameObject& object, Vec2 pixel, const UiScreen& screen);
};

}  // namespace engine
