// Base of every window: the life-cycle hooks, the open and close animations, the mask and the
// close catcher. WindowMgr drives the hooks in one fixed order:
//   creation: InitCtrl
//   open:     OnPreOpen, InitMsg, (shown, open animation), OnOpen
//   close:    ClearMsg, OnPreClose, (close animation), OnClose
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/ui/util.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace curio {

class MaskItemView;
class WindowInfo;
class WindowMgr;

class BaseWindow : public engine::Behaviour {
 public:
  // The window's name is its class name ("DialogWindow"), which is also its component type name
  // in templates. Concrete windows get it from BaseWindowWrapper<T>.
  const char* type_name() const override { return "BaseWindow"; }

  // Found on the window's object at first use.
  WindowInfo* windowInfo();
  bool hasOpen() const { return hasOpen_; }
  engine::GameObject* emptyClose() const { return emptyClose_.get(); }
  MaskItemView* mask() const { return mask_; }
  engine::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }
  // The running open or close animation (the tracked tween), or an empty handle.
  const engine::Tween& tweener() const { return tweener_; }

  // Subclass hooks; the base ones do nothing except OnClose.
  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  // Releases the mask and hides the window. Overrides end their close handling with it.
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  // Asks WindowMgr to close this window by its name.
  virtual void CloseWindow();

 protected:
  // The control T at the slash-separated path under this window (see UiUtil::Control),
  // logged under the window's name when it is missing: InitCtrl's lookup.
  template <class T>
  engine::Ref<T> Control(std::string_view path) const {
    return UiUtil::Control<T>(game_object(), path, type_name());
  }
  // The same under another root object of the window.
  template <class T>
  engine::Ref<T> Control(const engine::GameObject& root, std::string_view path) const {
    return UiUtil::Control<T>(root, path, type_name());
  }
  // Templates are stored active, so this runs while the window is being created: the close
  // catcher, InitCtrl, the group alpha. Final: windows do their set-up in InitCtrl.
  void awake() final;

 private:
  friend class WindowMgr;
  void AddClose();
  void ResetWindow();
  void PlayOpenAnim();
  void PlayCloseAnim();
  void StopAnim();
  void FinishOpen();
  void FinishClose();

  engine::ObjectRef emptyClose_;
  MaskItemView* mask_ = nullptr;
  engine::Ref<WindowInfo> m_windowInfo;
  bool hasOpen_ = false;
  engine::Tween tweener_;
  // The untracked half of ScaleAndAlpha; stopped with the tracked one so two fades never fight.
  engine::Tween alphaTweener_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace curio
