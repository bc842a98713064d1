// Root of a tree of UI elements: a screen-space layer (reference units, drawn over the 3D scene
// in layer order, then sort order) or a world-space panel placed by its object's Transform.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"

namespace engine {

class Camera;
class Scene;

enum class CanvasMode : std::uint8_t { Screen, World };

// Template fields: "mode": "screen" | "world", "layer": "Normal" | "Modal" | "Tips" |
// "System", "sort_order": int, "size": [w, h] (world mode, canvas units; the object's
// world transform maps them into the world, so a scale of 0.01 makes 100 units one metre).
//
// A screen-space canvas's local space is the screen in reference units: origin at the centre,
// y up, 750 units wide. Keep its Transform at the identity; its children place themselves in
// the screen rect. A canvas below another canvas is a plain element of the outer one.
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  const char* type_name() const override { return "Canvas"; }
  void load(const Fields& fields) override;

  CanvasMode mode() const { return mode_; }
  void set_mode(CanvasMode m) { mode_ = m; }
  UiLayer layer() const { return layer_; }
  void set_layer(UiLayer l) { layer_ = l; }
  int sort_order() const { return sort_order_; }
  void set_sort_order(int s) { sort_order_ = s; }
  Vec2 world_size() const { return world_size_; }
  void set_world_size(Vec2 s) { world_size_ = s; }
  // Camera that draws a world canvas and turns pointer pixels into rays for it; nullptr picks
  // the scene's first enabled camera whose culling mask holds the canvas object's layer.
  void set_camera(Camera* camera);
  Camera* camera() const;

  // The canvas's rect in its own local space: the screen (screen mode) or world_size
  // centred on the origin (world mode).
  UiRect rect(const UiScreen& screen) const;
  UiRect rect() const { return rect(UiScreen::current()); }

  // Not nested in another canvas.
  bool is_root() const;
  // Creation order, the last tie-breaker of the draw order.
  std::uint64_t serial() const { return serial_; }

  // Root canvases of a scene in draw order (world ones first, then screen ones by layer,
  // sort order, serial); active and enabled only. Fills `out` (cleared first).
  static void collect(const Scene& scene, std::vector<Canvas*>& out);
  // Every live canvas of the process, in creation order.
  static std::span<Canvas* const> all();

 private:
  CanvasMode mode_ = CanvasMode::Screen;
  UiLayer layer_ = UiLayer::Normal;
  int sort_order_ = 0;
  Vec2 world_size_{100.f, 100.f};
  Camera* camera_ = nullptr;
  ObjectRef camera_object_;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
