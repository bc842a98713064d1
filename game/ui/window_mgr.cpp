// Window creation, opening, closing, groups and masks.
#include "game/ui/window_mgr.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/singleton_mono_behavior.h"
#include "game/ui/base_window.h"
#include "game/ui/mask_item_view.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_info.h"

namespace curio {

// Keeps one entry per window name and drives windows through opening and closing. OpenWindow and
// CloseWindow both reach their window through GetWindow, which calls InstantiateWin when it holds
// no live one. A window's hasOpen_ flag and its place in openList_ change together, ahead of its
// hooks. Masks come from a pool that grows when no free one is left.
WindowMgr::~WindowMgr() = default;

BaseWindow* WindowMgr::InstantiateWin(std::string_view name) {
  auto t = LocalAssetMgr::Instance().Load_UI(name);
  if (!t) {
    engine::Log::error(fmt::format("无法获得窗口{0}资源！", name));
    return nullptr;
  }
  // Templates are stored active: the window's creation hook runs inside instantiate.
  engine::GameObject* go = engine::instantiate(detail::SceneForSingletons(), *t);
  if (go == nullptr) {
    engine::Log::error(fmt::format("无法获得窗口{0}资源！", name));
    return nullptr;
  }
  go->set_name("Win_" + std::string(name));
  // Hidden only now, after instantiate, because the creation hook needs the object active.
  go->set_active(false);
  BaseWindow* window = go->get_component<BaseWindow>();
  if (window == nullptr) {
    engine::Log::error(fmt::format("window {0}: its template ui/Win_{0} has no window component", name));
  } else if (name != window->type_name()) {
    engine::Log::error(fmt::format("window {0}: its template carries a {1}", name, window->type_name()));
    // A template whose component reports another name counts as a failure, so GetWindow records it
    // as missing and does not try again.
    window = nullptr;
  }
  UIRootTwoD* root = UIRootTwoD::Instance();
  if (root == nullptr) root = UIRootTwoD::Create();
  // Without a window component there is no windowInfo to ask, so the object is sorted into the
  // Normal layer.
  const WindowType type = window ? window->windowInfo()->windowType : WindowType::Normal;
  if (root != nullptr) root->SortWindow(&go->transform(), type);
  return window;
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
  auto it = allList_.find(name);
  if (it != allList_.end()) {
    if (it->second.missing) return nullptr;
    if (BaseWindow* w = it->second.window.get(); w != nullptr && it->second.window.alive()) return w;
    // Its scene is gone (a test tore it down): make the window again, closed.
    openList_.erase(std::remove(openList_.begin(), openList_.end(), name), openList_.end());
  }
  BaseWindow* w = InstantiateWin(name);
  Entry& e = allList_[std::string(name)];
  e.window = engine::Ref<BaseWindow>(w);
  e.missing = (w == nullptr);
  return w;
}

void WindowMgr::OpenWindow(std::string_view name) {
  BaseWindow* w = GetWindow(name);
  if (w == nullptr) {
    engine::Log::error("open window fail window is null " + std::string(name));
    return;
  }
  if (w->hasOpen_) return;
  WindowInfo* info = w->windowInfo();
  // Runs before the name joins openList_, so the group's earlier windows close and this one is not
  // among them. Group 0 means no group.
  if (info->group != 0) CloseGroupWindow(info->group);
  openList_.emplace_back(name);
  w->transform().set_as_last_sibling();
  // Set before the hooks, so a hook that opens the same window again returns at the check above.
  w->hasOpen_ = true;
  w->ResetWindow();
  w->OnPreOpen();
  w->InitMsg();
  w->game_object().set_active(true);
  w->PlayOpenAnim();
  // hasOpen_ is tested again because a hook or the animation may have closed the window meanwhile;
  // it must not then take a mask.
  if (info->mask && w->hasOpen_) {
    // Re-opened during its close animation, the window still holds its mask: move it back
    // behind the window instead of taking a second one.
    if (w->mask_ != nullptr)
      w->mask_->SetData(&w->transform());
    else
      w->mask_ = GetMaskView(&w->transform());
  }
}

void WindowMgr::CloseWindow(std::string_view winName) {
  BaseWindow* w = GetWindow(winName);
  if (w == nullptr || !w->hasOpen_) return;
  auto it = std::find(openList_.begin(), openList_.end(), winName);
  if (it != openList_.end()) openList_.erase(it);
  // Cleared before the hooks run, so a nested close of this window returns early and OnPreClose
  // already finds it absent from openList_.
  w->hasOpen_ = false;
  w->ClearMsg();
  w->OnPreClose();
  w->PlayCloseAnim();
}

void WindowMgr::CloseGroupWindow(int group) {
  const std::vector<std::string> open = openList_;
  for (const std::string& name : open) {
    BaseWindow* w = GetWindow(name);
    // Closing one window may close others in the copied list, so hasOpen_ is checked afresh for
    // each name.
    if (w != nullptr && w->hasOpen_ && w->windowInfo()->group == group) w->CloseWindow();
  }
}

int WindowMgr::GetOpenCountWithoutDialog() const {
  return static_cast<int>(std::count_if(openList_.begin(), openList_.end(),
                                        [](const std::string& n) { return n != "DialogWindow"; }));
}

BaseWindow* WindowMgr::FindWindow(std::string_view name) const {
  auto it = allList_.find(name);
  return it == allList_.end() ? nullptr : it->second.window.get();
}

bool WindowMgr::IsOpen(std::string_view name) const {
  return std::find(openList_.begin(), openList_.end(), name) != openList_.end();
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform* winTR) {
  if (winTR == nullptr) return nullptr;
  MaskItemView* view = nullptr;
  for (const auto& m : maskItemViewList_) {
    if (m->State == UIMaskState::None && m->ItemGO() != nullptr) {
      view = m.get();
      break;
    }
  }
  if (view == nullptr) {
    auto t = LocalAssetMgr::Instance().Load_UITemplate("WindowMask");
    if (!t) return nullptr;  // the loader named the path
    // The mask shares the window's parent, so that it can be ordered among the window's siblings.
    engine::GameObject* go = engine::instantiate(winTR->game_object().scene(), *t, winTR->parent());
    if (go == nullptr) return nullptr;
    maskItemViewList_.push_back(std::make_unique<MaskItemView>(go));
    view = maskItemViewList_.back().get();
  }
  view->SetData(winTR);
  return view;
}

}  // namespace curio
