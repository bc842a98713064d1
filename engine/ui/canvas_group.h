// Group alpha over a subtree: alpha multiplies down the tree; interactable and blocks-raycasts
// switch off every group below (a false anywhere above wins).
#pragma once

#include "engine/scene/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  ~CanvasGroup() override;
  const char* type_name() const override { return "CanvasGroup"; }
  // Fields: "alpha", "interactable", "blocks_raycasts" (alias "blocksRaycasts").
  void load(const Fields& fields) override;

  float alpha() const { return alpha_; }
  void set_alpha(float a);  // clamped to 0..1
  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  bool blocks_raycasts() const { return blocks_raycasts_; }
  void set_blocks_raycasts(bool v) { blocks_raycasts_ = v; }

 protected:
  void on_destroy() override;

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
};

// What the groups from an object up to its canvas say about it (disabled groups count as
// absent, as do groups above the nearest root canvas).
struct GroupState {
  float alpha = 1.f;
  bool interactable = true;
  bool blocks_raycasts = true;
};
GroupState group_state(const GameObject& object);

}  // namespace engine
