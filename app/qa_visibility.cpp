/*
 * Decides whether and where an object shows by following one pixel, its aim point, from the scene
 * to the screen. For UI that point is the rect's centre, placed through the canvas; for a scene
 * object it is a collider's centre or the position, seen through a camera. ShowsToPlayer goes from
 * plain state to projection and ends with a UI ray cast at that pixel, and the first test that
 * fails puts its reason in the caller's string. Since one point decides, an object with only its
 * edges covered still passes.
 */
#include "app/qa_visibility.h"

#include <fmt/format.h>

#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_screen.h"

namespace curio {
namespace {

// Looks at the camera's state and layer mask alone; whether o has anything to draw is
// HasDrawnPart's question.
bool Draws(const engine::Camera& c, const engine::GameObject& o) {
  return c.is_active_and_enabled() && engine::Layers::contains(c.culling_mask, o.layer());
}

// The camera in front (highest depth) of those that are on and draw the object's layer.
const engine::Camera* CameraFor(const engine::Scene& scene, const engine::GameObject& o) {
  const engine::Camera* best = nullptr;
  for (const engine::Camera* c : scene.cameras())
    if (Draws(*c, o) && (!best || c->depth > best->depth)) best = c;
  return best;
}

// Something the renderer draws: a visible mesh, sprite or label on an enabled component.
bool HasDrawnPart(const engine::GameObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* m = dynamic_cast<const engine::MeshRenderer*>(c.get()); m && m->visible) return true;
    if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(c.get()); s && s->visible) return true;
    if (auto* t = dynamic_cast<const engine::TextLabel*>(c.get()); t && t->visible && !t->text.empty())
      return true;
  }
  return false;
}

// A drawn part of the object or of an active descendant that the camera draws.
bool CameraDrawsPart(const engine::Camera& cam, const engine::GameObject& o) {
  // Each object is tested on its own layer, so a child can count though its parent's layer is
  // masked out. The active flag is asked of the children, not of o itself.
  if (HasDrawnPart(o) && engine::Layers::contains(cam.culling_mask, o.layer())) return true;
  for (const engine::Transform* t : o.transform().children()) {
    const engine::GameObject& child = t->game_object();
    if (child.active_self() && !child.is_destroyed() && CameraDrawsPart(cam, child)) return true;
  }
  return false;
}

// The window (an object "Win_<name>") an element belongs to; nullptr outside every window.
const engine::GameObject* WindowOf(const engine::GameObject& o) {
  // Starts at o itself and stops at the first match, so with nested windows the innermost one is
  // returned. rfind at position 0 is a prefix test.
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (t->game_object().name().rfind("Win_", 0) == 0) return &t->game_object();
  return nullptr;
}

bool InsideScreen(engine::Vec2 p, engine::Vec2 screen) {
  return p.x >= 0.f && p.y >= 0.f && p.x < screen.x && p.y < screen.y;
}

// UI that takes the pointer over the pixel and is no part of the object (nor holds it).
// (pick_all cannot say which hits lie above a target that takes no pointer itself, so the
// topmost hit decides.)
bool CoveredByUi(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 px, std::string& why) {
  const engine::UiHit hit = engine::UiRaycast::pick(scene, px);
  if (!hit || RelatedObjects(*hit.object, o)) return false;
  // The exemption for a window's catcher is for UI targets. A scene object under the same
  // see-through element counts as covered, because the press would not reach it.
  if (o.get_component<engine::RectTransform>() && WindowsOwnCatcher(*hit.object, o)) return false;
  why = fmt::format("{} covers its centre ({:.0f}, {:.0f})", ScenePath(*hit.object), px.x, px.y);
  return true;
}

bool ProjectThrough(const engine::Camera& cam, engine::Vec3 world, engine::Vec2 screen, engine::Vec2& out,
                    std::string& why) {
  const engine::Vec3 p = cam.world_to_screen_point(world, screen.x, screen.y);
  if (p.z <= 0.f) {
    why = "it is behind the camera";
    return false;
  }
  out = {p.x, p.y};
  return true;
}

engine::Vec3 AimPoint(const engine::GameObject& o) {
  // The collider's centre is in local space, hence the transform. A box is preferred to a sphere,
  // and neither has to be enabled to serve as the aim.
  if (auto* box = o.get_component<engine::BoxCollider>()) return o.transform().transform_point(box->centre);
  if (auto* ball = o.get_component<engine::SphereCollider>())
    return o.transform().transform_point(ball->centre);
  return o.transform().position();
}

}  // namespace

bool RelatedObjects(const engine::GameObject& a, const engine::GameObject& b) {
  // The first walk finds a inside b, or the same object; the second finds b inside a. Siblings are
  // unrelated.
  for (const engine::Transform* t = &a.transform(); t; t = t->parent())
    if (&t->game_object() == &b) return true;
  for (const engine::Transform* t = &b.transform(); t; t = t->parent())
    if (&t->game_object() == &a) return true;
  return false;
}

std::string ScenePath(const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) {
    std::string head = t->game_object().name();
    head += '/';
    path.insert(0, head);
  }
  return path;
}

// The player sees what lies under such a catcher, and the window handles the press there.
bool WindowsOwnCatcher(const engine::GameObject& hit, const engine::GameObject& target) {
  const engine::GameObject* window = WindowOf(target);
  if (!window || WindowOf(hit) != window) return false;
  auto* g = hit.get_component<engine::Graphic>();
  // The element's own alpha and its group's multiply, so 0.1 in a group at 0.05 gives 0.005 and
  // counts as see-through, while a clear colour or a faded group alone is also enough.
  return g && g->color().a * engine::group_state(hit).alpha <= 0.01f;
}

const engine::Camera* CameraDrawingPart(const engine::Scene& scene, const engine::GameObject& o) {
  // Depth is compared before the tree walk, so the descent is skipped for cameras that could not
  // win. On equal depths the earlier one in the scene's list stays.
  const engine::Camera* cam = nullptr;
  for (const engine::Camera* c : scene.cameras())
    if (c->is_active_and_enabled() && (!cam || c->depth > cam->depth) && CameraDrawsPart(*c, o)) cam = c;
  return cam;
}

bool AimPixel(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2& out, std::string& why) {
  const engine::UiScreen screen = engine::UiScreen::current();
  const engine::Vec2 size(static_cast<float>(screen.width_px), static_cast<float>(screen.height_px));
  if (auto* rect = o.get_component<engine::RectTransform>()) {
    const engine::Vec2 c = rect->rect().center();
    const engine::Vec3 world = o.transform().transform_point(engine::Vec3(c.x, c.y, 0.f));
    engine::Canvas* canvas = rect->canvas();
    // An element without a canvas is placed like one on a screen canvas. Neither needs a camera,
    // so this path cannot fail.
    if (!canvas || canvas->mode() != engine::CanvasMode::World) {
      out = screen.to_pixels(engine::Vec2(world.x, world.y));
      return true;
    }
    const engine::Camera* cam = canvas->camera();
    if (!cam) cam = CameraFor(scene, o);
    if (!cam) {
      why = "no enabled camera draws its layer";
      return false;
    }
    return ProjectThrough(*cam, world, size, out, why);
  }
  const engine::Camera* cam = CameraFor(scene, o);
  if (!cam) {
    why = "no enabled camera draws its layer";
    return false;
  }
  return ProjectThrough(*cam, AimPoint(o), size, out, why);
}

bool ShowsToPlayer(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 screen,
                   std::string& why) {
  // Has to come before the camera search: CameraDrawsPart does not check the object's own active
  // flag and could accept a hidden object whose mesh is enabled.
  if (!o.active_in_hierarchy()) {
    why = "it is hidden";
    return false;
  }
  engine::Vec2 px;
  if (o.get_component<engine::RectTransform>()) {
    auto* canvas = o.get_component_in_parent<engine::Canvas>();
    if (!canvas || !canvas->is_active_and_enabled()) {
      why = "its canvas is off";
      return false;
    }
    if (engine::group_state(o).alpha <= 0.01f) {
      why = "its group is see-through";
      return false;
    }
    if (!AimPixel(scene, o, px, why)) return false;
  } else {
    // The camera in front of those that are on and draw a part of it; the centre through it.
    const engine::Camera* cam = CameraDrawingPart(scene, o);
    if (!cam) {
      why = "no camera that is on draws a mesh of it";
      return false;
    }
    if (!ProjectThrough(*cam, AimPoint(o), screen, px, why)) return false;
    // The viewport is in shares of the screen: x 0.25 and width 0.5 on 800 pixels give 200 to 600,
    // with 600 itself outside. A point beyond it may still be on the screen, but this camera does
    // not draw there.
    const engine::Viewport& v = cam->viewport;
    const engine::Vec2 lo(v.x * screen.x, v.y * screen.y);
    const engine::Vec2 hi((v.x + v.width) * screen.x, (v.y + v.height) * screen.y);
    if (px.x < lo.x || px.y < lo.y || px.x >= hi.x || px.y >= hi.y) {
      why = fmt::format("its centre ({:.0f}, {:.0f}) is outside its camera's view", px.x, px.y);
      return false;
    }
  }
  // UI elements skip the viewport test above, so this is their only bounds check.
  if (!InsideScreen(px, screen)) {
    why = fmt::format("its centre ({:.0f}, {:.0f}) is off the {:.0f} x {:.0f} screen", px.x, px.y, screen.x,
                      screen.y);
    return false;
  }
  // Comes last because the ray cast needs a settled pixel on the screen. CoveredByUi has filled
  // why when it returns true.
  if (CoveredByUi(scene, o, px, why)) return false;
  why = fmt::format("it shows at ({:.0f}, {:.0f})", px.x, px.y);
  return true;
}

}  // namespace curio
