/*
 * Turns area unlock state into what each map square shows. The constructor pairs the children of
 * LevelPoint with their MapSquare components, and from then on a child's position is the square
 * index, the slot in squares_ and the area index asked of AreaMgr. Every repaint goes through
 * PaintSquare: the constructor passes each square its index and MapInfo once, and later refreshes
 * only ask it to redraw.
 */
#include "game/scene/map_view.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/res/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "engine/scene/transform.h"
#include "game/frame/local_asset_mgr.h"
#include "game/model/area_mgr.h"
#include "game/scene/map_square.h"
#include "game/scene/scene_find.h"

namespace curio {

MapView::MapView(engine::GameObject& itemGO, MapInfo& info) : itemGO_(&itemGO), info_(&info) {
  const engine::Transform& root = itemGO.transform();
  cameraPoint_ = FindChildLogged(root, "CameraPoint");
  pointRoot_ = FindChildLogged(root, "LevelPoint");
  if (engine::Transform* points = pointRoot_.get()) {
    squares_.reserve(points->child_count());
    for (std::size_t i = 0; i < points->child_count(); ++i) {
      MapSquare* square = points->child(i)->game_object().get_component_in_children<MapSquare>(true);
      if (square == nullptr) engine::Log::error("Map: square " + std::to_string(i) + " has no MapSquare");
      // A child without a MapSquare still takes a slot, as an empty reference. Skipping it would
      // shift the later squares, so that square(3) no longer belonged to child 3.
      squares_.emplace_back(square);
    }
  }
  for (int i = 0; i < squareCount(); ++i) PaintSquare(i, true);
  // Hidden only after the first painting, so the map starts out of sight with its squares already
  // holding their data.
  itemGO.set_active(false);
}

void MapView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
  if (enable) Refresh();
}

void MapView::Refresh() {
  for (int i = 0; i < squareCount(); ++i) PaintSquare(i, false);
}

engine::Transform* MapView::GetFirstPoint() const {
  MapSquare* first = square(0);
  return first ? &first->transform() : nullptr;
}

MapSquare* MapView::square(int index) const {
  if (index < 0 || index >= squareCount()) return nullptr;
  return squares_[static_cast<std::size_t>(index)].get();
}

void MapView::PaintSquare(int index, bool setData) {
  engine::Transform* points = pointRoot_.get();
  if (points == nullptr) return;
  engine::Transform* child = points->child(static_cast<std::size_t>(index));
  if (child == nullptr) return;
  const bool unlocked = AreaMgr::Instance().CheckUnlock(index);
  if (engine::Transform* ground = child->child(0)) {
    if (auto* renderer = ground->game_object().get_component<engine::MeshRenderer>()) {
      // When the material can't be loaded the ground keeps the one it had.
      if (auto material = LocalAssetMgr::Instance().Load_Material(unlocked ? LIGHT_MATERIAL : DARK_MATERIAL))
        renderer->set_material(std::move(material));
    } else {
      engine::Log::error("Map: square " + std::to_string(index) + " has no ground renderer");
    }
    if (unlocked) {
      if (auto* fx = ground->game_object().get_component_in_children<engine::ParticleSystem>(true))
        fx->play();
    }
  }
  // The buttons are updated even when the square has no ground child or renderer.
  if (MapSquare* s = square(index)) {
    if (setData)
      s->SetData(index, info_);
    else
      s->RefreshUI();
  }
}

}  // namespace curio
