// The exhibition window of one room: its five stands over the bag of copies, in pages of 15.
// A copy is dragged from a slot and dropped on another: on display, swapped with the copy on
// display, merged with its twin into the next level, or taken off display. The museum follows
// through RefreshShow. With tap instead of drag, a tap picks a copy and the next tap drops it
// where it lands (a slot) or puts it back (anywhere else).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_listeners.h"
#include "game/frame/payload.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/beg_page_item.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/page_btn.h"
#include "game/ui/show_room_item.h"
#include "game/ui/util.h"
#include "game/ui/window_slide.h"

namespace engine {
class Button;
class PointerArea;
class RectTransform;
class Text;
class Transform;
struct PointerEvent;
}  // namespace engine

namespace curio {

class AreaItemInfo;

class ShowRoomWindow : public BaseWindowWrapper<ShowRoomWindow> {
 public:
  static constexpr const char* kWindowName = "ShowRoomWindow";
  static constexpr const char* kPoolPath = "ui";
  static constexpr const char* kStandTemplate = "ShowRoomItem";
  static constexpr const char* kPageTemplate = "BegPage";
  static constexpr const char* kSlotTag = "ShowRoomItem";
  static constexpr const char* kBagText = "exhibit.bag";
  static constexpr const char* kCurPageColor = "#57A3DDFF";
  static constexpr const char* kPageColor = "#CCCCCCFF";
  static constexpr int kStandCount = 5;
  static constexpr float kSlideTime = 0.25f;
  static constexpr float kHiddenY = -800.f;
  static constexpr float kPageWidth = 750.f;
  static constexpr float kPageHeight = 510.f;
  static constexpr float kPageTime = 0.25f;
  static constexpr float kFollowRate = 0.8f;    // of the remaining way, per frame
  static constexpr float kDialogTopY = -313.f;  // the speech box's centre, below the HUD's buttons

  ~ShowRoomWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnPreClose() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Message handlers.
  void SetShowRoom(Payload objs);  // [area Index 101..105]
  void RefreshShow(Payload objs);  // stands and pages from the model
  void RefreshBeg();               // pages from the model
  void ChangePage(Payload objs);   // [page]
  void ChangePage(int page);
  void OnCloseClick();

  // Pointer press and release over the window (pixels, y down).
  void StartMove(engine::Vec2 pixel);
  void FinishMove(engine::Vec2 pixel);
  // The slot under the pixel: the UI collider tagged "ShowRoomItem" there, found among the
  // stands, then page by page; nullptr for none ("Unfind" when the collider is no slot of ours).
  ShowRoomItem* HitSlot(engine::Vec2 pixel);
  // A press or release over a slot: drops the copy being dragged there, or picks one up.
  void SetMouseFollow(ShowRoomItem* slot, engine::Vec2 pixel);
  void PutDownCheck(ShowRoomItem* target);

  // Tutorial hand targets: the first bag slot, the first stand, the close button.
  engine::Transform* GetFirstItem() const;
  engine::Transform* GetFirstShowItem() const;
  engine::Transform* GetClsoeBtn() const;

  AreaItemInfo* area() const { return area_; }
  int curPage() const { return curPage_; }
  bool isChanging() const { return isChanging_; }
  bool canFollow() const { return canFollow_; }
  bool tapPicked() const { return tapPicked_; }
  ShowRoomItem* followTarget() const { return followTarget_; }
  std::vector<ShowRoomItem>& showList() { return showList_; }
  std::vector<BegPageItem>& pageList() { return pageList_; }
  const std::vector<std::unique_ptr<PageBtn>>& btnList() const { return btnList_; }
  engine::RectTransform* root() const { return root_.get(); }
  engine::RectTransform* begRoot() const { return begRootRect_.get(); }
  engine::Transform* pageRoot() const { return pageRoot_.get(); }
  engine::Button* btnClose() const { return btnClose_.get(); }

 protected:
  void update(float dt) override;

 private:
  void ClearSetup();
  void EndDrag();
  // Pages to the number the bag needs now (a copy taken off display may need one more),
  // each filled from the model; the page buttons follow.
  void RefreshPages();
  void AddPage(int page);
  // Pages away from the one shown wait outside the UI, so a bag of many pages costs a frame
  // no more than the pages on screen; a page change brings back the pages it slides past.
  void ParkPages();
  void UnparkPages(int from, int to);
  engine::Transform* ParkRoot();
  void ShowPageButtons();
  void ColourPageButtons();
  // The tutorial's speech box (its merge hint at step 9) sits over the bag: while this window
  // is open it moves to the top of the screen, and back when the window closes.
  void PlaceDialog(bool overWindow);
  void ShowBagText();
  void Back(ShowRoomItem* s) { s->ResetFollow(); }
  static void Tip(DescType type);

  engine::Ref<engine::RectTransform> root_;
  engine::Ref<engine::Transform> showRoot_;
  engine::Ref<engine::Transform> begRoot_;
  engine::Ref<engine::RectTransform> begRootRect_;
  engine::Ref<engine::Transform> pageRoot_;
  engine::Ref<engine::Button> btnClose_;
  engine::Ref<engine::Button> btnPrev_;
  engine::Ref<engine::Button> btnNext_;
  engine::Ref<engine::PointerArea> checkRayTrigger_;
  engine::Ref<engine::Transform> dragLayer_;
  engine::Ref<engine::Text> txtTitle_;
  engine::Ref<engine::Text> txtBag_;  // how to move a copy: drag, or tap instead of drag
  int settingListener_ = 0;
  engine::ObjectRef parkRoot_;
  bool dialogMoved_ = false;
  engine::Vec2 dialogAnchor_{0.f};
  engine::Vec2 dialogPos_{0.f};
  int curPage_ = 0;
  ShowRoomItem* followTarget_ = nullptr;
  bool canFollow_ = false;
  // Tap instead of drag: the copy in hand was tapped and waits for the tap on its place; the
  // press that dropped it (or put it back) swallows its own release.
  bool tapPicked_ = false;
  bool swallowUp_ = false;
  bool movedAway_ = false;  // the press in hand has left its spot: a drag, whatever comes back
  engine::Vec2 offsetPos_{0.f};
  engine::Vec2 dragOrigin_{0.f};  // the content's place in the drag layer when it was picked
  std::vector<ShowRoomItem> showList_;
  std::vector<BegPageItem> pageList_;
  std::vector<std::unique_ptr<PageBtn>> btnList_;
  bool isChanging_ = false;
  AreaItemInfo* area_ = nullptr;
  // While a drop runs, the refreshes its model calls ask for wait for its end: the slots it
  // works on must stay in place until then.
  bool inPutDown_ = false;
  bool pendingShow_ = false;
  bool pendingBeg_ = false;
  WindowSlide slide_{kHiddenY, kSlideTime};
  engine::Tween pageTween_;
  ButtonHook closeHook_, prevHook_, nextHook_;
  engine::ListenerId downId_ = 0;
  engine::ListenerId upId_ = 0;
  HandTargetSlot firstCopyHand_, firstStandHand_, closeHand_;
};

}  // namespace curio
