// The single UI root: four screen-space layer canvases that windows are parented into by their
// WindowType, and the child "UICamera".
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "game/ui/window_info.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace curio {

// Template component "UIRootTwoD" with "normal", "modal", "tips", "system": child paths of the
// four layer roots (default "Normal", "Modal", "Tips", "System").
class UIRootTwoD : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "UIRootTwoD";
  const char* type_name() const override { return kTypeName; }
  void load(const engine::Fields& fields) override;

  // The live root, or nullptr.
  static UIRootTwoD* Instance() { return instance_.get(); }
  // Builds the root from the UI template "ui/UIRoot" (a root made in code when the template
  // is missing, after an error line) unless one is live; returns the live root.
  static UIRootTwoD* Create();

  // Attaches the window under the layer root of winType keeping its local values; any other
  // value does nothing.
  void SortWindow(engine::Transform* winTransform, WindowType winType);
  engine::Transform* LayerRoot(WindowType winType) const;

  engine::Transform* normalCanvas() const { return normal_.get(); }
  engine::Transform* modalCanvas() const { return modal_.get(); }
  engine::Transform* tipCanvas() const { return tips_.get(); }
  engine::Transform* systemCanvas() const { return system_.get(); }
  engine::Camera* uiCamera() const { return uiCamera_.get(); }

 protected:
  // The first root claims the instance; a later one destroys itself at once.
  void awake() override;

 private:
  static inline engine::Ref<UIRootTwoD> instance_;
  std::string normalPath_ = "Normal", modalPath_ = "Modal", tipsPath_ = "Tips", systemPath_ = "System";
  engine::Ref<engine::Transform> normal_, modal_, tips_, system_;
  engine::Ref<engine::Camera> uiCamera_;
};

}  // namespace curio
