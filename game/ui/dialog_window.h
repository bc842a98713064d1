// The tutorial's speech box: shows one of its numbered texts (SetDesc) until its next button
// is pressed.
#pragma once

#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/frame/payload.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace curio {

class DialogWindow : public BaseWindowWrapper<DialogWindow> {
 public:
  static constexpr const char* kWindowName = "DialogWindow";

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  // [0] int n: shows exactly the text child named n.
  void SetDesc(Payload objs);
  void OnNextClick();

  engine::Transform* guide() const { return guide_.get(); }
  engine::Transform* textRoot() const { return textRoot_.get(); }
  engine::Button* btnClose() const { return btnClose_.get(); }

 private:
  void StopGuideTween();

  engine::Ref<engine::Transform> guide_;
  engine::Ref<engine::Transform> textRoot_;
  engine::Ref<engine::Button> btnClose_;
  ButtonHook nextHook_;
  engine::Tween guideTween_;
};

}  // namespace curio
