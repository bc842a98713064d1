// The main hall's window: the rooms whose map square is unlocked, each with its buy button or
// its open mark. Buying the first room here is a step of the tutorial.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/object_ref.h"
#include "game/frame/payload.h"
#include "game/ui/area_item.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/util.h"
#include "game/ui/window_slide.h"

namespace engine {
class Button;
class RectTransform;
struct Template;
class Transform;
}  // namespace engine

namespace curio {

class ShowMainWindow : public BaseWindowWrapper<ShowMainWindow> {
 public:
  static constexpr const char* kWindowName = "ShowMainWindow";
  static constexpr const char* kEntryTemplate = "ui/AreaItem";
  static constexpr float kSlideTime = 0.25f;
  static constexpr float kHiddenY = -780.f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Entries made on the first call, refreshed on later ones; txtNone when none shows.
  void Refresh();
  int CheckEnableCount() const;
  // Message handlers.
  void RefreshArea(Payload objs);  // UnlockRefreshArea [room position]: refresh, then close
  void UpgradeRefreshArea();       // GoldChange, UpgradeRefreshArea
  void OnCloseClick();

  // The tutorial hand's target at step 7: the first entry's buy button.
  engine::Transform* GetFirstItem() const;

  const std::vector<std::unique_ptr<AreaItem>>& areaList() const { return areaList_; }
  engine::GameObject* txtNone() const { return txtNone_.get(); }
  engine::Button* btnClose() const { return btnClose_.get(); }
  engine::RectTransform* root() const { return root_.get(); }

 private:
  engine::Ref<engine::RectTransform> root_;
  engine::Ref<engine::Button> btnClose_;
  engine::Ref<engine::Transform> areaRoot_;
  std::shared_ptr<const engine::Template> entryTemplate_;
  engine::ObjectRef txtNone_;
  std::vector<std::unique_ptr<AreaItem>> areaList_;
  WindowSlide slide_{kHiddenY, kSlideTime};
  ButtonHook closeHook_;
  HandTargetSlot firstBuyHand_;
};

}  // namespace curio
