// Creates every window on first request (from the template "ui/Win_" + name), keeps it for the
// rest of the process, and opens and closes windows by name in the fixed hook order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object_ref.h"
#include "game/frame/singleton.h"
#include "game/ui/mask_item_view.h"

namespace engine {
class Transform;
}

namespace curio {

class BaseWindow;

class WindowMgr : public Singleton<WindowMgr> {
 public:
  void Init() {}
  void Clear() {}

  // T names itself with T::kWindowName (its class name).
  template <class T>
  void OpenWindow() {
    OpenWindow(T::kWindowName);
  }
  template <class T>
  void CloseWindow() {
    CloseWindow(T::kWindowName);
  }
  void OpenWindow(std::string_view name);
  void CloseWindow(std::string_view winName);
  // Closes every open window of that group (through its own CloseWindow), over a copy of
  // the open list in opening order.
  void CloseGroupWindow(int group);

  // The window of that name, created hidden on first request; nullptr when its template is
  // missing (that is remembered: later requests log nothing more here).
  BaseWindow* GetWindow(std::string_view name);
  // Open windows, not counting "DialogWindow".
  int GetOpenCountWithoutDialog() const;
  // A free mask (or a new one from the UI template "WindowMask"), placed behind winTR.
  // nullptr when the mask template is missing.
  MaskItemView* GetMaskView(engine::Transform* winTR);

  // The window if it was created already (nothing is created here).
  BaseWindow* FindWindow(std::string_view name) const;
  bool IsOpen(std::string_view name) const;
  const std::vector<std::string>& openList() const { return openList_; }
  const std::vector<std::unique_ptr<MaskItemView>>& maskItemViewList() const { return maskItemViewList_; }
  // Created or attempted windows (nullptr entries: missing templates).
  std::size_t WindowCount() const { return allList_.size(); }

  ~WindowMgr() override;

 private:
  BaseWindow* InstantiateWin(std::string_view name);

  struct Entry {
    engine::Ref<BaseWindow> window;
    bool missing = false;  // the template was absent: stays nothing
  };
  std::map<std::string, Entry, std::less<>> allList_;
  std::vector<std::string> openList_;
  std::vector<std::unique_ptr<MaskItemView>> maskItemViewList_;
};

}  // namespace curio
