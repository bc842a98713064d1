// Canvas roots: their registry, their rects and their draw order.
#include "engine/ui/canvas.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Keeps a process-wide list of canvases and picks out a scene's root canvases in draw order. The
// constructor adds the raw pointer and the destructor removes it, so the list owns nothing.
// collect filters that list by scene, active state and is_root, then sorts what is left.
struct Registry {
  std::vector<Canvas*> all;
  std::uint64_t next_serial = 0;
};
// Never destroyed: canvases owned by a scene that outlives static destruction still find it.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

Canvas::Canvas() {
  Registry& r = registry();
  serial_ = ++r.next_serial;
  r.all.push_back(this);
}

Canvas::~Canvas() {
  auto& all = registry().all;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::load(const Fields& f) {
  std::string mode;
  // An unknown mode or layer name is reported and the current setting stays.
  if (f.read("mode", mode)) {
    if (mode == "screen")
      mode_ = CanvasMode::Screen;
    else if (mode == "world")
      mode_ = CanvasMode::World;
    else
      f.malformed("mode", "\"screen\" or \"world\"");
  }
  std::string layer;
  if (f.read("layer", layer)) {
    if (auto l = ui_layer_from_name(layer))
      layer_ = *l;
    else
      f.malformed("layer", "\"Normal\", \"Modal\", \"Tips\" or \"System\"");
  }
  f.read("sort_order", sort_order_);
  f.read("size", world_size_);
}

void Canvas::set_camera(Camera* camera) {
  camera_ = camera;
  // Kept beside the raw pointer so that camera() can tell whether the camera's object still exists
  // before returning it.
  camera_object_ = camera ? ObjectRef(&camera->game_object()) : ObjectRef();
}

Camera* Canvas::camera() const {
  if (camera_ && camera_object_.alive()) return camera_;
  const int layer = game_object().layer();
  // Without a live assigned camera, the scene's first active one whose culling mask includes this
  // object's layer is used.
  for (Camera* c : game_object().scene().cameras()) {
    if (c->is_active_and_enabled() && Layers::contains(c->culling_mask, layer)) return c;
  }
  return nullptr;
}

UiRect Canvas::rect(const UiScreen& screen) const {
  if (mode_ == CanvasMode::Screen) return screen.rect();
  // The rect is centred on the origin: a size of 400 by 200 spans (-200, -100) to (200, 100).
  const Vec2 half = world_size_ * 0.5f;
  return UiRect{-half, half};
}

bool Canvas::is_root() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    // Only an enabled canvas above counts, so disabling a parent canvas component can turn a
    // nested one into a root.
    if (const Canvas* c = t->game_object().get_component<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

void Canvas::collect(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : registry().all) {
    if (&c->game_object().scene() != &scene) continue;
    if (!c->is_active_and_enabled() || !c->is_root()) continue;
    out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // World canvases come before screen ones; layer and sort order are compared only between
    // screen canvases.
    if (a->mode_ != b->mode_) return a->mode_ == CanvasMode::World;
    if (a->mode_ == CanvasMode::Screen) {
      if (a->layer_ != b->layer_) return a->layer_ < b->layer_;
      if (a->sort_order_ != b->sort_order_) return a->sort_order_ < b->sort_order_;
    }
    // Serials are unique and grow with creation, so ties resolve to the older canvas first, which
    // std::sort alone would not guarantee.
    return a->serial_ < b->serial_;
  });
}

// The span views the live list, so creating or destroying a canvas can invalidate it.
std::span<Canvas* const> Canvas::all() { return registry().all; }

}  // namespace engine
