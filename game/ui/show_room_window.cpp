// Exhibition window: set-up for a room, pages, the drag and the put-down table.
#include "game/ui/show_room_window.h"

#include <algorithm>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/ref_area.h"
#include "game/data/setting_info.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/object_pool.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/dialog_window.h"
#include "game/ui/tap_gesture.h"
#include "game/ui/ui_root_two_d.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Runs the exhibition window from set-up to closing. SetShowRoom takes the area and fills the
// stands, bag pages and page buttons; refresh messages then bring them in line with the model. A
// press lifts a copy through SetMouseFollow, update moves it, and the release or a second tap
// drops it through PutDownCheck, which changes the model. followTarget_ points at a slot held by
// the stand list or a page, so EndDrag has to run before those lists are emptied. Refreshes raised
// during a drop wait until it has finished.
constexpr MsgHandler<ShowRoomWindow> kHandlers[] = {
    On<&ShowRoomWindow::SetShowRoom>(SendType::SetShowRoom),
    On<&ShowRoomWindow::RefreshShow>(SendType::RefreshShow),
    On<&ShowRoomWindow::RefreshBeg>(SendType::RefreshBeg),
    On<static_cast<void (ShowRoomWindow::*)(Payload)>(&ShowRoomWindow::ChangePage)>(SendType::ChangePage),
};

// Kinds are compared by Index, not by pointer. Null matches nothing, not even another null, so two
// empty slots do not count as the same kind.
bool SameKind(const ItemInfo* a, const ItemInfo* b) {
  return a != nullptr && b != nullptr && a->Index() == b->Index();
}

}  // namespace

// The tween's on_complete captures this, so a running slide must not outlive the window.
ShowRoomWindow::~ShowRoomWindow() {
  if (pageTween_.is_active()) pageTween_.kill();
}

void ShowRoomWindow::InitCtrl() {
  const engine::GameObject& go = game_object();
  root_ = Control<engine::RectTransform>("Root");
  showRoot_ = Control<engine::Transform>("Root/Show/ShowRoot");
  begRoot_ = Control<engine::Transform>("Root/Show/BegRoot");
  // The same object is held twice: as a Transform to hang pages under, and as a RectTransform to
  // slide.
  if (engine::Transform* b = begRoot_.get())
    begRootRect_ =
        engine::Ref<engine::RectTransform>(b->game_object().get_component<engine::RectTransform>());
  pageRoot_ = Control<engine::Transform>("Root/PageRoot");
  btnClose_ = Control<engine::Button>("Root/btnClose");
  checkRayTrigger_ = Control<engine::PointerArea>("Root/SelectTrigger");
  dragLayer_ = Control<engine::Transform>("Root/DragLayer");
  // Optional parts of the layout: the room's name and the arrows for pages past the buttons.
  txtTitle_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(&go, "Root/Title/Text"));
  txtBag_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(&go, "Root/BagLabel"));
  btnPrev_ = engine::Ref<engine::Button>(UiUtil::GetChildControl<engine::Button>(&go, "Root/btnPrev"));
  btnNext_ = engine::Ref<engine::Button>(UiUtil::GetChildControl<engine::Button>(&go, "Root/btnNext"));
  // These are callbacks and not stored pointers, because the slots are made only in SetShowRoom
  // and replaced by each new set-up.
  firstCopyHand_.Install(HandTarget::BagFirstCopy, [this] { return GetFirstItem(); });
  firstStandHand_.Install(HandTarget::FirstStand, [this] { return GetFirstShowItem(); });
  closeHand_.Install(HandTarget::ExhibitionClose, [this] { return GetClsoeBtn(); });
}

void ShowRoomWindow::OnPreOpen() {
  slide_.Hide(root_.get());
  // A page change cut short by the last closing still lands, so isChanging never sticks.
  if (pageTween_.is_active()) pageTween_.complete();
  // Comes after the tween is completed, since its on_complete still walks the old pages that are
  // dropped here.
  ClearSetup();
  ShowBagText();
}

void ShowRoomWindow::PlaceDialog(bool overWindow) {
  auto* dialog = dynamic_cast<DialogWindow*>(WindowMgr::Instance().FindWindow(DialogWindow::kWindowName));
  engine::Transform* box = dialog ? dialog->guide() : nullptr;
  auto* rect = box ? box->game_object().get_component<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  // dialogMoved_ lets each direction act once. Without it, a second call with true would save the
  // moved place as the original one.
  if (overWindow && !dialogMoved_) {
    dialogAnchor_ = rect->anchor_min();
    dialogPos_ = rect->anchored_position();
    rect->set_anchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->set_anchored_position({0.f, kDialogTopY});
    dialogMoved_ = true;
  } else if (!overWindow && dialogMoved_) {
    // Only anchor_min was saved and it serves for both anchors, so the way back relies on the box
    // having had its two anchors in one point.
    rect->set_anchors(dialogAnchor_, dialogAnchor_);
    rect->set_anchored_position(dialogPos_);
    dialogMoved_ = false;
  }
}

void ShowRoomWindow::OnPreClose() { PlaceDialog(false); }

void ShowRoomWindow::OnOpen() {
  PlaceDialog(true);
  slide_.In(root_.get(), game_object(), [] {
    if (BattleMgr::Instance().AtGuide(GuideStep::PressBagCopy))
      Send::SendMsg(SendType::SetGuide, {Arg(true)});
  });
}

void ShowRoomWindow::OnClose() {
  // The base class's closing work is handed to the slide as a callback and not run directly here.
  slide_.Out(root_.get(), game_object(), [this] { BaseWindow::OnClose(); });
}

// ClearMsg takes back each registration made here. The callbacks capture this, so a listener added
// here needs its removal there.
void ShowRoomWindow::InitMsg() {
  RegisterHandlers(kHandlers, this);
  // Tap instead of drag switched on or off over this window: the label says so at once.
  settingListener_ = SettingInfo::Instance().AddListener([this] { ShowBagText(); });
  closeHook_.Add(btnClose_.get(), [this] { OnCloseClick(); });
  // On page 0 this asks for page -1, which ChangePage turns down; the next arrow is stopped at the
  // last page in the same way.
  prevHook_.Add(btnPrev_.get(), [this] { ChangePage(curPage_ - 1); });
  nextHook_.Add(btnNext_.get(), [this] { ChangePage(curPage_ + 1); });
  engine::PointerArea* trigger = checkRayTrigger_.get();
  downId_ = UiUtil::AddListener(trigger, engine::PointerEventType::Down,
                                [this](const engine::PointerEvent& e) { StartMove(e.position); });
  upId_ = UiUtil::AddListener(trigger, engine::PointerEventType::Up,
                              [this](const engine::PointerEvent& e) { FinishMove(e.position); });
}

void ShowRoomWindow::ShowBagText() {
  if (engine::Text* t = txtBag_.get()) t->set_text_id(TapGesture::TextId(kBagText));
}

void ShowRoomWindow::ClearMsg() {
  // HasInstance is asked first, so that closing does not reach for settings that no longer exist.
  if (SettingInfo::HasInstance()) SettingInfo::Instance().RemoveListener(settingListener_);
  settingListener_ = 0;
  UnregisterHandlers(kHandlers, this);
  closeHook_.Remove();
  prevHook_.Remove();
  nextHook_.Remove();
  engine::PointerArea* trigger = checkRayTrigger_.get();
  UiUtil::RemoveListener(trigger, engine::PointerEventType::Down, downId_);
  UiUtil::RemoveListener(trigger, engine::PointerEventType::Up, upId_);
  downId_ = upId_ = 0;
  // Closed mid-drag: the copy goes back to its slot.
  EndDrag();
}

// The common end of a drag and of a tap pick; with nothing lifted it only clears flags. swallowUp_
// is left alone on purpose of order: StartMove sets it just before calling here and FinishMove
// still needs it.
void ShowRoomWindow::EndDrag() {
  canFollow_ = false;
  tapPicked_ = false;
  if (followTarget_ != nullptr) followTarget_->ResetFollow();
  followTarget_ = nullptr;
}

// ---- set-up ---------------------------------------------------------------------------------

void ShowRoomWindow::ClearSetup() {
  // Has to come first, while followTarget_ still points at a living slot; the lists emptied below
  // hold those slots.
  EndDrag();
  swallowUp_ = false;
  // Emptying the list alone would not return the stands' objects to the pool; ClearData does that.
  for (ShowRoomItem& s : showList_) s.ClearData();
  showList_.clear();
  for (BegPageItem& p : pageList_) p.ClearData();
  pageList_.clear();
  for (auto& b : btnList_) b->ClearData();
  btnList_.clear();
  // Without an area, RefreshPages returns at once and RefreshShow leaves the stands alone until
  // the next set-up.
  area_ = nullptr;
}

void ShowRoomWindow::SetShowRoom(Payload objs) {
  const int index = PayloadGet<int>(objs, 0);
  AreaItemInfo* area = AreaMgr::Instance().GetAreaByIndex(index);
  // An unknown index is refused before ClearSetup, so a bad message leaves the present room in
  // place.
  if (area == nullptr) {
    engine::Log::error("ShowRoomWindow: no area " + std::to_string(index));
    return;
  }
  // A second set-up in one opening replaces the first.
  ClearSetup();
  area_ = area;
  if (engine::Text* t = txtTitle_.get()) t->set_text_id("area." + std::to_string(index) + ".name");
  ObjectPool& pool = ObjectPool::Instance();
  showList_.reserve(kStandCount);
  for (int i = 0; i < kStandCount; ++i) {
    engine::GameObject* go = pool.Get(kPoolPath, kStandTemplate, showRoot_.get(), true);
    if (go == nullptr) {
      engine::Log::error("ShowRoomWindow: no stand template ui/ShowRoomItem");
      // The same template serves each stand, so the loop stops after one log entry and the window
      // goes on with the stands it has.
      break;
    }
    go->transform().set_local_position(engine::Vec3(0.f));
    go->transform().set_local_scale(engine::Vec3(1.f));
    showList_.emplace_back(go, area->GetShowItem(i), true);
  }
  if (engine::Transform* buttons = pageRoot_.get()) {
    btnList_.reserve(buttons->child_count());
    // Buttons are numbered from 0 in child order. ColourPageButtons counts the children the same
    // way, so the two have to stay in step.
    int i = 0;
    for (engine::Transform* c : buttons->children())
      btnList_.push_back(std::make_unique<PageBtn>(&c->game_object(), i++));
  }
  // Runs last because it needs area_ and enables the buttons just made.
  RefreshPages();
}

void ShowRoomWindow::AddPage(int page) {
  engine::GameObject* go = ObjectPool::Instance().Get(kPoolPath, kPageTemplate, begRoot_.get(), false);
  if (go == nullptr) {
    engine::Log::error("ShowRoomWindow: no page template ui/BegPage");
    return;
  }
  go->transform().set_local_scale(engine::Vec3(1.f));
  engine::Vec3 p = go->transform().local_position();
  go->transform().set_local_position({p.x, p.y, 0.f});
  if (auto* rect = go->get_component<engine::RectTransform>()) {
    // Pages stand side by side: page 2 starts at 2 * kPageWidth. Both x offsets are equal, so the
    // width comes from the anchors alone, while the y offsets differ by kPageHeight.
    rect->set_offset_min({kPageWidth * static_cast<float>(page), 0.f});
    rect->set_offset_max({kPageWidth * static_cast<float>(page), kPageHeight});
  }
  // Only the last two digits of the area's index are used: 203 would give 3. RefreshPages counts
  // copies with the same value, and the two must agree or the number of pages would not fit their
  // content.
  pageList_.emplace_back(go, area_->Index() % 100, page);
}

void ShowRoomWindow::RefreshPages() {
  if (area_ == nullptr) return;
  const int total = ItemMgr::Instance().GetCountAll(area_->Index() % 100);
  // Rounds up: kPageSize copies need one page, one copy more needs two. An empty bag still gets
  // one page.
  const int pages = total <= 0 ? 1 : (total + BegPageItem::kPageSize - 1) / BegPageItem::kPageSize;
  // Surplus pages go from the back and new ones are added at the back, which keeps a page's index
  // equal to its place in the list.
  while (static_cast<int>(pageList_.size()) > pages) {
    pageList_.back().ClearData();
    pageList_.pop_back();
  }
  for (BegPageItem& p : pageList_) p.Refresh();
  pageList_.reserve(static_cast<std::size_t>(pages));
  while (static_cast<int>(pageList_.size()) < pages) AddPage(static_cast<int>(pageList_.size()));
  // The page of an earlier opening is kept while this room has it; past its last page the
  // bag would show nothing, so it moves to that last page.
  if (curPage_ >= pages && !isChanging_) {
    // Jumps without a slide. With curPage_ at 3 and two pages left, it becomes 1 and the bag root
    // moves to -kPageWidth.
    curPage_ = pages - 1;
    if (engine::RectTransform* r = begRootRect_.get()) {
      const engine::Vec2 at = r->anchored_position();
      r->set_anchored_position({-kPageWidth * static_cast<float>(curPage_), at.y});
    }
    ColourPageButtons();
  }
  ShowPageButtons();
  // During a slide the page being left must stay visible, so parking is left to the slide's
  // on_complete.
  if (!isChanging_) ParkPages();
}

engine::Transform* ShowRoomWindow::ParkRoot() {
  // Made on first use, and again if the object has gone. It is inactive, so pages hung under it
  // are not shown while their own active flags stay as they were.
  if (parkRoot_.get() == nullptr) {
    engine::GameObject& park = game_object().scene().create("ShowRoomWindowPages");
    park.set_active(false);
    parkRoot_ = &park;
  }
  return &parkRoot_.get()->transform();
}

// Leaves just the current page under the bag root. Keep::Local preserves each page's offset, so a
// page that comes back lands in its own column.
void ShowRoomWindow::ParkPages() {
  engine::Transform* park = ParkRoot();
  for (BegPageItem& p : pageList_) {
    engine::GameObject* go = p.itemGO();
    if (go == nullptr) continue;
    engine::Transform* want = p.pageIndex() == curPage_ ? begRoot_.get() : park;
    if (want != nullptr && go->transform().parent() != want)
      go->transform().set_parent(want, engine::Transform::Keep::Local);
  }
}

void ShowRoomWindow::UnparkPages(int from, int to) {
  engine::Transform* beg = begRoot_.get();
  if (beg == nullptr) return;
  for (BegPageItem& p : pageList_) {
    engine::GameObject* go = p.itemGO();
    const int i = p.pageIndex();
    // Both ends are included and either may be the larger: a slide from page 4 to page 1 passes 3
    // and 2, so all four pages have to be there.
    if (go != nullptr && i >= std::min(from, to) && i <= std::max(from, to) &&
        go->transform().parent() != beg)
      go->transform().set_parent(beg, engine::Transform::Keep::Local);
  }
}

void ShowRoomWindow::ShowPageButtons() {
  const int pages = static_cast<int>(pageList_.size());
  // Page numbers count from 0: with three pages, buttons 0, 1 and 2 are enabled and the rest are
  // not.
  for (auto& b : btnList_) b->SetEnable(b->pageNum() < pages);
  // The arrows reach pages past the last button.
  const bool arrows = pages > 1;
  if (engine::Button* b = btnPrev_.get()) b->game_object().set_active(arrows);
  if (engine::Button* b = btnNext_.get()) b->game_object().set_active(arrows);
}

void ShowRoomWindow::ColourPageButtons() {
  engine::Transform* buttons = pageRoot_.get();
  if (buttons == nullptr) return;
  int i = 0;
  for (engine::Transform* c : buttons->children()) {
    if (auto* img = c->game_object().get_component<engine::Image>())
      img->set_color(UiUtil::HexColor(i == curPage_ ? kCurPageColor : kPageColor));
    ++i;
  }
}

void ShowRoomWindow::RefreshShow(Payload) {
  // Show, CancelShow and LevelUp send this message from inside PutDownCheck, which is still
  // working on its slots. The request is only noted there and carried out once at the end.
  if (inPutDown_) {
    pendingShow_ = true;
    return;
  }
  // A copy picked by a tap may not be in its slot after the refresh: it goes back first.
  if (tapPicked_) EndDrag();
  if (area_ != nullptr)
    for (std::size_t i = 0; i < showList_.size(); ++i) {
      // Stand i is read afresh from place i of the area, so whatever a drop wrote into the stands
      // gives way to the model's order.
      ItemInfo* kind = area_->GetShowItem(static_cast<int>(i));
      showList_[i].SetItem(kind, kind != nullptr ? kind->ItemShowingLevel() : 0);
    }
  RefreshPages();
}

// The bag half of RefreshShow, put off in the same way during a drop; the stands are left as they
// are.
void ShowRoomWindow::RefreshBeg() {
  if (inPutDown_) {
    pendingBeg_ = true;
    return;
  }
  if (tapPicked_) EndDrag();
  RefreshPages();
}

// ---- pages ----------------------------------------------------------------------------------

void ShowRoomWindow::ChangePage(Payload objs) { ChangePage(PayloadGet<int>(objs, 0)); }

void ShowRoomWindow::ChangePage(int page) {
  // A request during a slide is dropped, not queued, so two page tweens never pull at the bag root
  // together.
  if (page == curPage_ || isChanging_) return;
  if (page < 0 || page >= static_cast<int>(pageList_.size())) return;
  engine::RectTransform* r = begRootRect_.get();
  if (r == nullptr) return;
  // Called while curPage_ still holds the old page, since the range to bring back starts there.
  UnparkPages(curPage_, page);
  curPage_ = page;
  isChanging_ = true;
  // The root moves against the page order: page 2 puts it at -2 * kPageWidth, which brings the
  // third column into view.
  pageTween_ = engine::tween_anchored_x(*r, -kPageWidth * static_cast<float>(page), kPageTime)
                   .set_ease(engine::kDefaultEase)
                   .set_unscaled(true)
                   .set_link(game_object());
  // Parking waits for the end of the slide; done earlier, the page being left would vanish at its
  // start.
  pageTween_.on_complete([this] {
    isChanging_ = false;
    ColourPageButtons();
    ParkPages();
  });
}

// ---- pointer --------------------------------------------------------------------------------

ShowRoomItem* ShowRoomWindow::HitSlot(engine::Vec2 pixel) {
  const engine::UiHit hit =
      engine::UiRaycast::pick_collider(game_object().scene(), pixel, engine::UiScreen::current(),
                                       engine::LayerMask(1u << engine::Layers::kUI));
  // A hit on an object without the slot tag counts as no slot.
  if (!hit || hit.object->tag() != kSlotTag) return nullptr;
  for (ShowRoomItem& s : showList_)
    if (s.CheckHit(hit.object)) return &s;
  for (BegPageItem& p : pageList_)
    if (ShowRoomItem* s = p.GetHit(hit.object)) return s;
  // The object carries the slot tag but belongs to neither list; it is logged and then treated as
  // a miss.
  engine::Log::error("Unfind");
  return nullptr;
}

void ShowRoomWindow::StartMove(engine::Vec2 pixel) {
  if (UIRootTwoD::Instance() == nullptr || UIRootTwoD::Instance()->uiCamera() == nullptr) return;
  ShowRoomItem* slot = HitSlot(pixel);
  if (tapPicked_) {
    // The tap after a pick: on a slot the copy drops there as a drag's release would drop it,
    // anywhere else it goes back. Its release has nothing more to do.
    tapPicked_ = false;
    swallowUp_ = true;
    // canFollow_ is still true from the pick, so SetMouseFollow takes its put-down branch here and
    // lifts nothing.
    if (slot != nullptr)
      SetMouseFollow(slot, pixel);
    else
      EndDrag();
    return;
  }
  if (slot != nullptr) SetMouseFollow(slot, pixel);
}

void ShowRoomWindow::FinishMove(engine::Vec2 pixel) {
  if (UIRootTwoD::Instance() == nullptr || UIRootTwoD::Instance()->uiCamera() == nullptr) return;
  // This release belongs to the tap that has just ended a pick. canFollow_ is false by now, so
  // without this check a filled slot under the pointer would be lifted at once.
  if (swallowUp_) {
    swallowUp_ = false;
    return;
  }
  // Tap instead of drag: a press and release in one spot pick the copy up; it waits, lifted,
  // for the tap on its place.
  if (canFollow_ && followTarget_ != nullptr && !movedAway_ && TapGesture::On() &&
      TapGesture::IsTap(offsetPos_, pixel)) {
    // canFollow_ and followTarget_ stay set, which lets the next press drop the copy. A drag that
    // went away and came back does not get here, because movedAway_ remembers it.
    tapPicked_ = true;
    followTarget_->ShowPicked(dragOrigin_, 0.f);
    return;
  }
  if (ShowRoomItem* slot = HitSlot(pixel))
    SetMouseFollow(slot, pixel);
  else if (canFollow_)
    EndDrag();
}

void ShowRoomWindow::SetMouseFollow(ShowRoomItem* slot, engine::Vec2 pixel) {
  if (slot == nullptr) return;
  BattleMgr& battle = BattleMgr::Instance();
  // canFollow_ tells the two halves of a move apart. True means a copy is in hand and slot is
  // where it lands; false means slot is the one to lift, and an empty slot lifts nothing.
  if (canFollow_) {
    if (battle.AdvanceGuideFrom(GuideStep::DropCopy)) Send::SendMsg(SendType::SetGuide, {Arg(true)});
    canFollow_ = false;
    PutDownCheck(slot);
  } else if (slot->itemInfo() != nullptr) {
    followTarget_ = slot;
    offsetPos_ = pixel;
    movedAway_ = false;
    canFollow_ = true;
    slot->BeginFollow(dragLayer_.get());
    // Read after BeginFollow, which has just turned the position into the drag layer's terms;
    // update measures the whole drag from this point.
    if (engine::RectTransform* r = slot->root()) dragOrigin_ = r->anchored_position();
    battle.AdvanceGuideFrom(GuideStep::PressBagCopy);
  }
}

void ShowRoomWindow::update(float dt) {
  if (tapPicked_) {
    // A press that did not reach the window's trigger (a button, the HUD) is a tap elsewhere.
    if (engine::Input::pointer_down())
      EndDrag();
    else if (followTarget_ != nullptr)
      followTarget_->ShowPicked(dragOrigin_, dt);
    // A picked copy waits in place, so the pointer-following code below must not move it.
    return;
  }
  if (!canFollow_ || followTarget_ == nullptr) return;
  // Set once and kept for the rest of the drag, so returning to the starting spot does not turn
  // the release into a tap.
  if (!TapGesture::IsTap(offsetPos_, engine::Input::pointer_position())) movedAway_ = true;
  engine::RectTransform* r = followTarget_->root();
  if (r == nullptr) return;
  // At scale 2 a pixel is half a unit: a pointer going from (100, 300) to (140, 260) moves the
  // target by (20, 20) from dragOrigin_.
  const float unitsPerPixel = 1.f / engine::UiScreen::current().scale();
  const engine::Vec2 p = engine::Input::pointer_position();
  // Pointer pixels run down the screen; UI units run up.
  const engine::Vec2 target =
      dragOrigin_ + engine::Vec2(p.x - offsetPos_.x, offsetPos_.y - p.y) * unitsPerPixel;
  const engine::Vec2 at = r->anchored_position();
  // Covers a share of the remaining gap each frame, so the copy trails the pointer. With a rate of
  // 0.5, a gap of 100 units would become 50, then 25.
  r->set_anchored_position(at + (target - at) * kFollowRate);
}

void ShowRoomWindow::Tip(DescType type) {
  if (type == DescType::MaxLevel)
    LogRefused("merge two copies", "they are at the top level already");
  else if (type == DescType::HaveHigher)
    LogRefused("put a copy on display", "a copy of a higher level is on display");
  Send::SendMsg(SendType::EnableTips, {Arg(type)});
}

// ---- the put-down table -----------------------------------------------------------------------

void ShowRoomWindow::PutDownCheck(ShowRoomItem* target) {
  // s is the slot the copy came from. The drag state is cleared before anything else, so messages
  // raised below find no drag under way.
  ShowRoomItem* s = followTarget_;
  followTarget_ = nullptr;
  canFollow_ = false;
  if (s == nullptr || target == nullptr) {
    if (s != nullptr) Back(s);
    return;
  }
  ShowRoomItem* t = target;
  ItemInfo* kind = s->itemInfo();
  const bool same = SameKind(kind, t->itemInfo());
  // Both levels are taken now, because CancelShow, Reset and SetItem change them in the slots
  // before the last use.
  const int ls = s->level();
  const int lt = t->level();
  constexpr int kTop = ItemInfo::MAX_LEVEL;
  AreaMgr& areas = AreaMgr::Instance();
  BattleMgr& battle = BattleMgr::Instance();
  if (kind == nullptr) {
    Back(s);
    return;
  }
  inPutDown_ = true;

  if (s->isShow()) {
    if (t->isShow()) {
      Back(s);
    } else if (same && lt == ls) {
      // Tested before the stand is emptied; later, the copy would have left its stand for a merge
      // that the model refuses.
      if (ls >= kTop) {
        Tip(DescType::MaxLevel);
        Back(s);
      } else {
        // Into the bag, then merged with its twin there.
        areas.CancelShow(kind);
        // The stand gives up its copy first. The merge then happens in a bag slot, where LevelUp
        // passes isShow_ as false to the model.
        s->CancelShow();
        t->LevelUp();
      }
    } else if (same && lt > ls) {
      // The arguments are the level on display and the one to replace it. A level 2 stand dropped
      // on a level 4 bag copy puts 4 on display and leaves 2 in the bag slot.
      ItemMgr::Instance().ChangeShow(*kind, ls, lt);
      s->SetItem(kind, lt);
      t->SetItem(kind, ls);
      Back(s);
    } else {
      // An empty slot, another kind or a lower level: the copy returns to the bag, and which slot
      // was hit makes no difference.
      areas.CancelShow(kind);
      s->CancelShow();
    }
  } else if (t->isShow()) {
    if (battle.AdvanceGuideFrom(GuideStep::DropCopy)) Send::SendMsg(SendType::SetGuide, {Arg(true)});
    // Equal levels merge on the stand itself, so the displayed copy is the one that rises.
    if (same && lt == ls) {
      if (ls >= kTop)
        Tip(DescType::MaxLevel);
      else
        t->LevelUp();
      Back(s);
    } else if (same && ls > lt) {
      ItemMgr::Instance().ChangeShow(*kind, lt, ls);
      s->SetItem(kind, lt);
      t->SetItem(kind, ls);
      Back(s);
    } else if (same) {
      Tip(DescType::HaveHigher);
      Back(s);
    } else {
      // The stand that was hit is empty or shows another kind. The kind is first looked for on all
      // stands, so that it is not put on display a second time.
      ShowRoomItem* q = nullptr;
      for (ShowRoomItem& stand : showList_)
        if (stand.isShow() && SameKind(stand.itemInfo(), kind)) q = &stand;
      if (q == nullptr) {
        // The area takes the kind first, and only then does the bag slot give up its copy. The
        // area is not told which stand was hit; the refresh at the end reads where the kind went.
        if (areas.SetShow(kind))
          s->Show();
        else
          Back(s);  // the room has no free stand (logged by the model when it has no room)
      } else if (q->level() < ls) {
        // The kind already stands elsewhere at a lower level, so that stand gets the better copy
        // and the one hit stays as it is. A level 5 bag copy against a displayed 3 leaves 5 on
        // display and 3 in the bag slot.
        const int lq = q->level();
        ItemMgr::Instance().ChangeShow(*kind, lq, ls);
        s->SetItem(kind, lq);
        q->SetItem(kind, ls);
        Back(s);
      } else {
        Tip(DescType::HaveHigher);
        Back(s);
      }
    }
  } else if (t != s && same && lt == ls) {
    // Bag onto its twin in the bag; onto itself, an empty slot or another copy it goes back.
    if (ls >= kTop) {
      Tip(DescType::MaxLevel);
      Back(s);
    } else {
      // The source is emptied before its twin rises. Reset sends no message, so the refresh comes
      // from LevelUp.
      s->Reset();
      t->LevelUp();
    }
  } else {
    Back(s);
  }
  // Also serves the branches that end without a Back of their own, such as a merge in the bag or a
  // copy newly put on display.
  Back(s);

  // Lowered before the noted refreshes run, or they would only note themselves again.
  inPutDown_ = false;
  const bool show = pendingShow_, beg = pendingBeg_;
  pendingShow_ = pendingBeg_ = false;
  // RefreshShow renews the bag pages as well, so one run is enough when both were noted.
  if (show)
    RefreshShow({});
  else if (beg)
    RefreshBeg();
}

void ShowRoomWindow::OnCloseClick() {
  // The guide moves on only if it stands at this step; the window closes either way.
  if (BattleMgr::Instance().AdvanceGuideFrom(GuideStep::CloseExhibition)) {
    Send::SendMsg(SendType::SetGuide, {Arg(false)});
    Send::SendMsg(SendType::RefreshGuide);
  }
  WindowMgr::Instance().CloseWindow(kWindowName);
}

// ---- tutorial hand targets --------------------------------------------------------------------

engine::Transform* ShowRoomWindow::GetFirstItem() const {
  // Null until a set-up has made a page. The slot comes from the first page, even while another
  // one is in view.
  if (pageList_.empty()) return nullptr;
  engine::GameObject* go = pageList_.front().GetFirstItem();
  return go ? &go->transform() : nullptr;
}

engine::Transform* ShowRoomWindow::GetFirstShowItem() const {
  // Null before the set-up, and also when the first stand's object is gone.
  if (showList_.empty() || showList_.front().GetFirstItem() == nullptr) return nullptr;
  return &showList_.front().GetFirstItem()->transform();
}

engine::Transform* ShowRoomWindow::GetClsoeBtn() const {
  engine::Button* b = btnClose_.get();
  return b ? &b->transform() : nullptr;
}

}  // namespace curio
