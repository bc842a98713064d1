// The window over the warehouse while the player searches it: the item's piece silhouettes
// that light up as pieces are found, three magnifiers with a progress bar, sundries flying
// into the box icon, the finish button and the check panel (search again or go back).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "game/frame/payload.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/check_item.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/item_model.h"
#include "game/ui/util.h"

namespace engine {
class Animator;
class Button;
class ParticleSystem;
class RectTransform;
class Scrollbar;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class SearchWindow : public BaseWindowWrapper<SearchWindow> {
 public:
  static constexpr const char* kWindowName = "SearchWindow";
  static constexpr int kMagnifierCount = 3;
  static constexpr float kFlipTime = 0.5f;
  static constexpr float kSwingAngle = 35.f;  // the found piece's widest turn (degrees about y)
  static constexpr float kHandOverWait = 1.f;
  static constexpr float kHandOverMove = 0.5f;
  static constexpr float kSundryMove = 0.5f;
  static constexpr float kFinishPopTime = 0.25f;
  static constexpr float kCheckPopTime = 0.2f;
  static constexpr float kCheckSpacing = 150.f;
  static constexpr float kCheckRowWidth = 580.f;  // the row of found pieces on the panel
  static constexpr float kCheckItemSize = 130.f;

  ~SearchWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override {}
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Message handlers.
  void SetSearch(Payload objs);      // [ItemInfo*]
  void EnablePiece(Payload objs);    // [piece name]
  void GetSundries(Payload objs);    // [found, sundry name]
  void SetMagnifier(Payload objs);   // [box Transform* or null, UI position, start]
  void SetSearchRate(Payload objs);  // [progress 0..1]
  void AddMagnifier();
  // SaveGame: stores the pieces of hand-overs still running (a new visit or a quit must not
  // lose them).
  void FinishPendingHandOvers();

  // Buttons.
  void OnAddClick();
  void OnFinishClick();
  void OnAgainClick();
  void OnBackClick();
  void OnCheckCloseClick();

  // Pops the finish button in (nothing when it already shows).
  void EnableBtnFinish();
  void SetCheck();

  // The controls behind HandTarget::FinishButton and HandTarget::BackButton.
  engine::Transform* GetFinishButtonPoint() const;
  engine::Transform* GetButtonBackPoint() const;

  // Read by tests.
  int magnifierCount() const { return magnifierCount_; }
  ItemInfo* targetItem() const { return targetItem_; }
  const std::vector<std::unique_ptr<ItemModel>>& modelList() const { return modelList_; }
  const std::vector<std::unique_ptr<CheckItem>>& checkList() const { return checkList_; }
  engine::Button* btnFinish() const { return btnFinish_.get(); }
  engine::Button* btnAdd() const { return btnAdd_.get(); }
  engine::Button* btnAgain() const { return btnAgain_.get(); }
  engine::Button* btnBack() const { return btnBack_.get(); }
  engine::Button* btnCheckClose() const { return btnCheckClose_.get(); }
  engine::GameObject* magnifier() const { return magnifier_.get(); }
  engine::Transform* magnifierRoot() const { return magnifierRoot_.get(); }
  engine::Scrollbar* rate() const { return rate_.get(); }
  engine::Transform* sundries() const { return sundries_.get(); }
  engine::Transform* items() const { return items_.get(); }
  engine::Transform* check() const { return check_.get(); }
  engine::Transform* checkRoot() const { return checkRoot_.get(); }
  engine::Text* txtNone() const { return txtNone_.get(); }
  engine::Text* txtName() const { return txtName_.get(); }
  engine::Text* txtPrice() const { return txtPrice_.get(); }

 private:
  engine::Routine HandOver(engine::Ref<engine::Transform> picture, int modelIndex, unsigned visit);
  void ShowMagnifierIcons(int count);
  void ClearCheckList();
  void HideChildren(engine::Transform* root);

  engine::Ref<engine::Transform> modelRoot_;
  engine::Ref<engine::Button> btnFinish_;
  engine::Ref<engine::Transform> magnifierRoot_;
  engine::Ref<engine::Button> btnAdd_;
  engine::ObjectRef magnifier_;
  engine::Ref<engine::Animator> boxAnim_;
  engine::Ref<engine::Scrollbar> rate_;
  engine::Ref<engine::Transform> sundries_;
  std::vector<std::unique_ptr<ItemModel>> modelList_;
  int magnifierCount_ = kMagnifierCount;
  engine::Tween tweener_;
  engine::Vec2 defaultSundriesPos_{0.f};
  ItemInfo* targetItem_ = nullptr;
  engine::Ref<engine::Transform> items_;
  engine::Ref<engine::ParticleSystem> fxShow_;
  engine::RoutineHandle delayEnable_;
  engine::Ref<engine::Transform> check_;
  engine::Ref<engine::Transform> checkRoot_;
  engine::Ref<engine::Text> txtNone_;
  engine::Ref<engine::Text>
      txtName_;  // the searched antique's name  // "no pieces this time" in the empty row
  engine::Ref<engine::Button> btnAgain_;
  engine::Ref<engine::Button> btnBack_;
  engine::Ref<engine::Button> btnCheckClose_;
  engine::Ref<engine::Text> txtPrice_;
  std::vector<std::unique_ptr<CheckItem>> checkList_;

  engine::Tween checkTweener_;
  engine::Tween itemsTweener_;
  engine::Tween sundryTweener_;
  // Hand-overs still running, by model index, with their picture; each visit has its own
  // serial so a hand-over of an earlier visit never touches the new models.
  struct PendingHandOver {
    int modelIndex = -1;
    engine::Ref<engine::Transform> picture;
    engine::Vec3 position{0.f};
    engine::Vec3 scale{1.f};
    engine::RoutineHandle routine;
  };
  std::vector<PendingHandOver> pending_;
  unsigned visit_ = 0;

  ButtonHook addHook_, finishHook_, againHook_, backHook_, checkCloseHook_;
  // The hand's targets at FinishSearch and RepairTable, installed by InitCtrl.
  HandTargetSlot finishHand_, backHand_;
};

}  // namespace curio
