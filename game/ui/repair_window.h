// The window of the Repair mode: one entry per piece of the item under repair with the number
// of it the player holds (pressing one takes a piece onto the repair table), and the close
// button that leaves the repair unfinished.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/object_ref.h"
#include "engine/ui/ui_rect.h"
#include "game/frame/payload.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/repair_item.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Graphic;
class RectTransform;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class RepairWindow : public BaseWindowWrapper<RepairWindow> {
 public:
  static constexpr const char* kWindowName = "RepairWindow";
  static constexpr float kEntrySpacing = 170.f;  // UI units between piece entries
  static constexpr float kRowWidth = 700.f;      // five entries close up to fit the row
  static constexpr float kEntrySize = 150.f;     // an entry's card ("Model/RepairItem")
  static constexpr float kEntryGap = 12.f;
  static constexpr const char* kHintText = "repair.hint";

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override {}
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;

  // Message handlers.
  void SetRepair(Payload objs);       // [ItemInfo*]
  void FinishSetPiece(Payload objs);  // [complete, 0-based piece index]

  void OnCloseClick();
  // Entry index's piece was placed in this repair.
  bool CheckFix(int index) const;
  // Closes as a finished repair (the reveal has switched the mode already).
  void TryClose();
  // The first entry (the tutorial hand starts there); nullptr when none.
  engine::Transform* GetFirstPieceItemPoint() const;
  // A mark over the first piece's place on the repair table (the hand slides there).
  engine::Transform* GetFirstPiecePlacePoint() const;
  // The close button shows only while it would do something (not at the tutorial's first
  // repair, not during a reveal).
  bool CloseAllowed() const;

  // Read by tests.
  const std::vector<std::unique_ptr<RepairItem>>& itemList() const { return itemList_; }
  engine::Button* btnClose() const { return btnClose_.get(); }
  engine::Transform* itemRoot() const { return itemRoot_.get(); }
  bool isSuccess() const { return isSuccess_; }
  bool complete() const { return complete_; }

 private:
  // Lays the panels out for the screen's shape (RepairLayout) when it changed; the tap-tap pick.
  void update(float dt) override;
  void RecycleItems();
  void ShowHint(bool complete);
  // A panel that moves between the stacked and the side-by-side layouts, with its stacked
  // anchoring as the template gives it.
  struct Panel {
    engine::Ref<engine::RectTransform> rect;
    engine::UiAnchoring stacked;
  };
  void Keep(Panel& p, const char* path);
  void Place();
  // The entries in rows of RepairLayout::RowLength, centred on the item root.
  void LayEntries();

  engine::Ref<engine::Transform> itemRoot_;
  engine::Ref<engine::Button> btnClose_;
  std::vector<std::unique_ptr<RepairItem>> itemList_;
  bool isSuccess_ = false;
  // Every piece is in place: the reveal runs to its end, the close button waits for it.
  bool complete_ = false;
  engine::ObjectRef hint_, done_;
  engine::Ref<engine::RectTransform> placeMark_;
  Panel tray_, title_, items_, hintPanel_, donePanel_, close_;
  engine::Ref<engine::Graphic> trayImage_;
  engine::Color trayColour_{};
  int placedW_ = 0, placedH_ = 0;
  HandTargetSlot firstPieceHand_, firstPlaceHand_;
  int settingListener_ = 0;
  ButtonHook closeHook_;
};

}  // namespace curio
