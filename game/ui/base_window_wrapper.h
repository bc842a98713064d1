// Base of concrete windows: gives the window its name (T::kWindowName, the class name) and a
// static Instance that creates the window through WindowMgr on first use.
#pragma once

#include "engine/scene/object_ref.h"
#include "game/ui/base_window.h"
#include "game/ui/window_mgr.h"

namespace curio {

// class DialogWindow : public BaseWindowWrapper<DialogWindow> {
//  public: static constexpr const char* kWindowName = "DialogWindow"; ... };
template <class T>
class BaseWindowWrapper : public BaseWindow {
 public:
  const char* type_name() const override { return T::kWindowName; }

  // The window, created hidden when it does not exist yet; nullptr when its template is
  // missing. Re-resolved when the scene that held it is gone.
  static T* Instance() {
    if (!instance_.alive()) {
      instance_ = engine::Ref<T>(dynamic_cast<T*>(WindowMgr::Instance().GetWindow(T::kWindowName)));
    }
    return instance_.get();
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace curio
