// The world map: one square per exhibition area, lit when its area is unlocked.
#pragma once

#include <vector>

#include "engine/scene/object_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class MapInfo;
class MapSquare;

class MapView {
 public:
  static constexpr const char* LIGHT_MATERIAL = "Light";
  static constexpr const char* DARK_MATERIAL = "Dark";

  // Finds "CameraPoint" and "LevelPoint", paints every square (SetData on each MapSquare),
  // then hides the map.
  MapView(engine::GameObject& itemGO, MapInfo& info);

  // Showing also refreshes.
  void SetEnable(bool enable);
  // Repaints every square (materials, effects, buttons).
  void Refresh();

  engine::Transform* GetCameraPoint() const { return cameraPoint_.get(); }
  // Square 0's MapSquare transform (GuideTarget::FirstSquare); nullptr if missing.
  engine::Transform* GetFirstPoint() const;

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  MapInfo& info() const { return *info_; }
  // Square i's component (nullptr when child i carries none).
  MapSquare* square(int index) const;
  int squareCount() const { return static_cast<int>(squares_.size()); }

 private:
  // Material and effect of square i; construct: SetData, else RefreshUI.
  void PaintSquare(int index, bool setData);

  engine::ObjectRef itemGO_;
  MapInfo* info_;
  engine::Ref<engine::Transform> cameraPoint_;
  engine::Ref<engine::Transform> pointRoot_;
  std::vector<engine::Ref<MapSquare>> squares_;
};

}  // namespace curio
