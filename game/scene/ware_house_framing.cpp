/*
 * Gathers world boxes for what lies in the warehouse, then searches for the smallest field of view
 * that keeps them clear of the screen edges and the HUD. WareHouseContent supplies the list, and
 * FitWareHouseFov projects each box's corners through the camera at one trial angle after another.
 */
#include "game/scene/ware_house_framing.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_rect.h"

namespace curio {
namespace {

// The search HUD in UI units from the screen's edges (game/ui's search and main windows):
// badges, magnifiers and gear along the top, the target card at the top left, the box and
// the Finish button along the bottom.
constexpr float kTopUnits = 215.f;
constexpr float kCardRightUnits = 290.f;
constexpr float kCardBottomUnits = 440.f;
constexpr float kBottomUnits = 190.f;
constexpr float kEdgePixels = 12.f;
// Around an item slot: the largest piece lying there, a little lifted.
constexpr engine::Vec3 kSlotHalf{0.16f, 0.12f, 0.16f};

void Colliders(const engine::Transform& t, std::vector<FramedBox>& out) {
  if (auto* box = t.game_object().get_component<engine::BoxCollider>()) {
    // The world box around the collider's eight corners.
    engine::Vec3 lo(1e9f), hi(-1e9f);
    // The three bits of i choose the sign on each axis: i = 5 is +x, -y, +z. All eight corners are
    // needed because a rotated collider can have its extremes at any of them.
    for (int i = 0; i < 8; ++i) {
      const engine::Vec3 h = box->size * 0.5f;
      const engine::Vec3 c = t.transform_point(
          box->centre + engine::Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    out.push_back({(lo + hi) * 0.5f, (hi - lo) * 0.5f});
  }
  for (const engine::Transform* c : t.children()) Colliders(*c, out);
}

}  // namespace

std::vector<FramedBox> WareHouseContent(const engine::Transform& wareHouse) {
  std::vector<FramedBox> boxes;
  if (const engine::Transform* b = wareHouse.find("BoxRoot")) Colliders(*b, boxes);
  if (const engine::Transform* s = wareHouse.find("Sundries")) Colliders(*s, boxes);
  if (const engine::Transform* items = wareHouse.find("ItemPoints"))
    for (const engine::Transform* group : items->children())
      for (const engine::Transform* slot : group->children())
        boxes.push_back({slot->position() + engine::Vec3(0.f, kSlotHalf.y, 0.f), kSlotHalf});
  return boxes;
}

float FitWareHouseFov(engine::Camera& cam, const std::vector<FramedBox>& boxes, float w, float h,
                      float unitPx, float minFov, float maxFov) {
  const float saved = cam.field_of_view;
  // Screen y grows downwards here. With unitPx 2 and h 1600, the free rows run from 430 to 1220.
  const engine::UiRect free{{kEdgePixels, std::max(kEdgePixels, kTopUnits * unitPx)},
                            {w - kEdgePixels, h - std::max(kEdgePixels, kBottomUnits * unitPx)}};
  const engine::UiRect card{{0.f, 0.f}, {kCardRightUnits * unitPx, kCardBottomUnits * unitPx}};
  auto fits = [&](float fov) {
    cam.field_of_view = fov;
    for (const FramedBox& b : boxes) {
      engine::UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
      for (int i = 0; i < 8; ++i) {
        const engine::Vec3 p = cam.world_to_screen_point(
            b.centre + engine::Vec3((i & 1) ? b.half.x : -b.half.x, (i & 2) ? b.half.y : -b.half.y,
                                    (i & 4) ? b.half.z : -b.half.z),
            w, h);
        // A corner at or behind the camera has no usable screen position, so the angle is
        // rejected.
        if (p.z <= 0.f) return false;
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
      }
      if (r.min.x < free.min.x || r.min.y < free.min.y || r.max.x > free.max.x || r.max.y > free.max.y)
        return false;
      // The card reaches down to 440 units, below the 215 of the top strip, so lying inside the
      // free area is not enough.
      if (!r.intersect(card).empty()) return false;
    }
    return true;
  };
  float fov = maxFov;
  // Trying angles upwards in half degrees makes the first fit the narrowest one tried.
  for (float f = minFov; f <= maxFov; f += 0.5f)
    if (fits(f)) {
      fov = f;
      break;
    }
  // The trials wrote to the camera, so its own angle is put back; the caller has to apply the
  // result.
  cam.field_of_view = saved;
  return fov;
}

}  // namespace curio
