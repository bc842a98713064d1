// Repair window: the piece entries, the tutorial's hold on the close button, the fall-back of
// the tutorial when a repair is left unfinished.
#include "game/ui/repair_window.h"

#include <algorithm>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/data/ref_item.h"
#include "game/data/setting_info.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/repair_layout.h"
#include "game/scene/repair_table_view.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/tap_gesture.h"

namespace curio {
namespace {

constexpr const char* kSidePanelColour = "#EBD5B0";

constexpr MsgHandler<RepairWindow> kHandlers[] = {
    On<&RepairWindow::SetRepair>(SendType::SetRepair),
    On<&RepairWindow::FinishSetPiece>(SendType::FinishSetPiece),
};

}  // namespace

void RepairWindow::InitCtrl() {
  const engine::GameObject& go = game_object();
  itemRoot_ = Control<engine::Transform>("Root/RepairItemRoot");
  btnClose_ = Control<engine::Button>("Root/btnClose");
  // The hint over the table and the banner of a finished repair (look only).
  hint_ = UiUtil::GetChildControl<engine::GameObject>(&go, "Root/Hint");
  done_ = UiUtil::GetChildControl<engine::GameObject>(&go, "Root/Repaired");
  placeMark_ = Control<engine::RectTransform>("Root/PiecePlace");
  Keep(tray_, "Root/Tray");
  Keep(title_, "Root/Tray/Title");
  if (engine::RectTransform* tray = tray_.rect.get()) {
    trayImage_ = engine::Ref<engine::Graphic>(tray->game_object().get_component<engine::Graphic>());
    if (engine::Graphic* g = trayImage_.get()) trayColour_ = g->color();
  }
  Keep(items_, "Root/RepairItemRoot");
  Keep(hintPanel_, "Root/Hint");
  Keep(donePanel_, "Root/Repaired");
  Keep(close_, "Root/btnClose");
  firstPieceHand_.Install(HandTarget::RepairFirstPiece, [this] { return GetFirstPieceItemPoint(); });
  firstPlaceHand_.Install(HandTarget::RepairFirstPlace, [this] { return GetFirstPiecePlacePoint(); });
}

engine::Transform* RepairWindow::GetFirstPiecePlacePoint() const {
  engine::RectTransform* mark = placeMark_.get();
  RepairTableView* table = WorldViewMgr::Instance().worldView()
                               ? WorldViewMgr::Instance().worldView()->repairTableView()
                               : nullptr;
  engine::GameObject* dark = table ? table->offsetDark() : nullptr;
  engine::Transform* place = dark ? dark->transform().child(0) : nullptr;
  if (mark == nullptr || place == nullptr) return nullptr;
  // The silhouette's first piece as the repair camera shows it, in the layout's units.
  const engine::Vec3 ui = CameraMgr::Instance().GetScreenPos(place);
  mark->set_anchored_position({ui.x, ui.y});
  return &mark->transform();
}

void RepairWindow::Keep(Panel& p, const char* path) {
  engine::RectTransform* r = Control<engine::RectTransform>(path).get();
  if (r == nullptr) return;
  p.rect = engine::Ref<engine::RectTransform>(r);
  p.stacked = r->anchoring();
}

void RepairWindow::Place() {
  const engine::UiScreen screen = engine::UiScreen::current();
  auto put = [](Panel& p, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pos,
                engine::Vec2 size) {
    engine::RectTransform* r = p.rect.get();
    if (r == nullptr) return;
    r->set_anchors(anchorMin, anchorMax);
    r->set_pivot({0.5f, 0.5f});
    r->set_size_delta(size);
    r->set_anchored_position(pos);
  };
  const bool side = RepairLayout::SideBySide(screen);
  // Beside the board the panel is a wall of its own, a shade darker than the cream cards on it
  // (stacked, the board behind the tray's edge gives the cards their ground).
  if (engine::Graphic* g = trayImage_.get())
    g->set_color(side ? UiUtil::HexColor(kSidePanelColour) : trayColour_);
  if (!side) {
    for (Panel* p : {&tray_, &title_, &items_, &hintPanel_, &donePanel_, &close_}) {
      engine::RectTransform* r = p->rect.get();
      if (r == nullptr) continue;
      const engine::UiAnchoring& a = p->stacked;
      r->set_anchors(a.anchor_min, a.anchor_max);
      r->set_pivot(a.pivot);
      r->set_size_delta(a.size_delta);
      r->set_anchored_position(a.anchored_position);
    }
    LayEntries();
    return;
  }
  // Units left of and below the screen's top right corner. From the top of the column: the
  // hint (or the banner in its place) with the close button beside it, the tray's title, the
  // cards down to the bottom. The panel runs past the screen's edges, its rounded corners off it.
  constexpr float kRowHeight = 110.f, kGap = 12.f, kTitle = 60.f, kBleed = 40.f;
  constexpr float top = RepairLayout::kBelowBadges;
  constexpr float margin = RepairLayout::kMargin;
  constexpr float width = RepairLayout::kColumnWidth;
  constexpr float centre = -RepairLayout::kColumnCentre;
  constexpr engine::Vec2 corner{1.f, 1.f};
  constexpr float rowY = -(top + kRowHeight * 0.5f);
  const engine::Vec2 hintSize = hintPanel_.stacked.size_delta;
  const engine::Vec2 closeSize = close_.stacked.size_delta;
  put(hintPanel_, corner, corner, {-(margin + width - hintSize.x * 0.5f), rowY}, hintSize);
  put(donePanel_, corner, corner, {centre, rowY}, donePanel_.stacked.size_delta);
  put(close_, corner, corner, {-(margin + closeSize.x * 0.5f), rowY}, closeSize);
  constexpr float panelW = RepairLayout::kPanelWidth + kBleed;
  put(tray_, {1.f, 0.f}, corner, {(kBleed - RepairLayout::kPanelWidth) * 0.5f, 0.f}, {panelW, 2.f * kBleed});
  // The title's place in the panel, whose top is kBleed above the screen's.
  constexpr float titleTop = top + kRowHeight + kGap;
  put(title_, {0.5f, 1.f}, {0.5f, 1.f},
      {centre - (kBleed - RepairLayout::kPanelWidth) * 0.5f, -(kBleed + titleTop + kTitle * 0.5f)},
      title_.stacked.size_delta);
  // The cards' rows from under the title down.
  const int rows = RepairLayout::Rows(screen, static_cast<int>(itemList_.size()));
  const float cardsHeight = static_cast<float>(rows) * kEntrySpacing;
  put(items_, corner, corner, {centre, -(titleTop + kTitle + cardsHeight * 0.5f)}, {width, cardsHeight});
  LayEntries();
}

void RepairWindow::LayEntries() {
  const int n = static_cast<int>(itemList_.size());
  const engine::UiScreen screen = engine::UiScreen::current();
  const int row = RepairLayout::RowLength(screen, n);
  const int rows = RepairLayout::Rows(screen, n);
  const float step = std::min(kEntrySpacing, kRowWidth / static_cast<float>(row));
  // Five entries in one row shrink to keep a gap between their cards.
  const float scale = std::min(1.f, (step - kEntryGap) / kEntrySize);
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = itemList_[static_cast<std::size_t>(i)]->itemGO();
    if (go == nullptr) continue;
    go->transform().set_local_scale(engine::Vec3(scale, scale, 1.f));
    const int r = i / row;
    const float inRow = static_cast<float>(std::min(row, n - r * row));
    const engine::Vec2 at{(static_cast<float>(i % row) - (inRow - 1.f) * 0.5f) * step,
                          (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(r)) * kEntrySpacing};
    if (auto* rt = go->get_component<engine::RectTransform>())
      rt->set_anchored_position(at);
    else
      go->transform().set_local_position({at.x, at.y, 0.f});
  }
}

void RepairWindow::RecycleItems() {
  for (auto it = itemList_.rbegin(); it != itemList_.rend(); ++it) (*it)->Recycle();
  itemList_.clear();
}

void RepairWindow::ShowHint(bool complete) {
  if (engine::GameObject* h = hint_.get()) {
    h->set_active(!complete);
    if (auto* t = UiUtil::GetChildControl<engine::Text>(h, "Text"))
      t->set_text_id(TapGesture::TextId(kHintText));
  }
  if (engine::GameObject* d = done_.get()) d->set_active(complete);
}

void RepairWindow::OnPreOpen() {
  RecycleItems();
  isSuccess_ = false;
  complete_ = false;
  ShowHint(false);
  placedW_ = placedH_ = 0;
  update(0.f);
}

void RepairWindow::InitMsg() {
  RegisterHandlers(kHandlers, this);
  // Tap instead of drag switched on or off over this window: the hint says so at once.
  settingListener_ = SettingInfo::Instance().AddListener([this] { ShowHint(complete_); });
  closeHook_.Add(btnClose_.get(), [this] { OnCloseClick(); });
}

void RepairWindow::ClearMsg() {
  if (SettingInfo::HasInstance()) SettingInfo::Instance().RemoveListener(settingListener_);
  settingListener_ = 0;
  UnregisterHandlers(kHandlers, this);
  closeHook_.Remove();
}

void RepairWindow::OnClose() {
  BattleMgr& battle = BattleMgr::Instance();
  // Leaving without a finished repair goes back to the repair step.
  if (!isSuccess_ && battle.AtGuide(GuideStep::MainHall)) battle.SetGuide(GuideStep::RepairTable);
  BaseWindow::OnClose();
}

void RepairWindow::SetRepair(Payload objs) {
  ItemInfo* item = PayloadGet<ItemInfo*>(objs, 0);
  if (item == nullptr) {
    engine::Log::error("RepairWindow: SetRepair without an item");
    return;
  }
  RecycleItems();
  complete_ = false;
  ShowHint(false);
  const int count = item->refItem().PieceCount;
  const std::vector<int>& held = item->PieceCountList();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = ObjectPool::Instance().Get("Model", "RepairItem", itemRoot_.get(), false);
    if (go != nullptr) {
      go->transform().set_local_scale(engine::Vec3(1.f));
      go->transform().set_local_position(engine::Vec3(0.f));
    }
    const int have = static_cast<std::size_t>(i) < held.size() ? held[static_cast<std::size_t>(i)] : 0;
    itemList_.push_back(std::make_unique<RepairItem>(go, item, have, i));
  }
  Place();
}

void RepairWindow::FinishSetPiece(Payload objs) {
  const bool complete = PayloadGet<bool>(objs, 0);
  const int index = PayloadGet<int>(objs, 1);
  if (index < 0 || static_cast<std::size_t>(index) >= itemList_.size()) {
    engine::Log::error("RepairWindow: no piece entry " + std::to_string(index));
    return;
  }
  itemList_[static_cast<std::size_t>(index)]->PieceUsed();
  if (complete) {
    complete_ = true;
    ShowHint(true);
  }
}

bool RepairWindow::CloseAllowed() const {
  // The tutorial's first repair must be finished; a finished repair is being revealed.
  return !BattleMgr::Instance().GuideLocked(GuideLock::RepairClose) && !complete_;
}

void RepairWindow::update(float dt) {
  if (engine::Input::screen_width() != placedW_ || engine::Input::screen_height() != placedH_) {
    placedW_ = engine::Input::screen_width();
    placedH_ = engine::Input::screen_height();
    Place();
  }
  // Tap instead of drag: the entry of the picked piece shows the pick.
  RepairDrag& drag = CameraMgr::Instance().repairDrag();
  const WorldView* view = WorldViewMgr::Instance().worldView();
  const RepairTableView* table = view ? view->repairTableView() : nullptr;
  const int picked = drag.picked() && table != nullptr && drag.target() == table->offsetTarget()
                         ? table->offsetIndex() - 1
                         : -1;
  for (auto& entry : itemList_) entry->ShowPicked(entry->index() == picked, dt);
  engine::Button* b = btnClose_.get();
  if (b != nullptr && b->game_object().active_self() != CloseAllowed())
    b->game_object().set_active(CloseAllowed());
}

void RepairWindow::OnCloseClick() {
  if (!CloseAllowed()) return;
  BattleMgr::Instance().SwitchState(BattleState::Show);
  isSuccess_ = false;
  Send::SendMsg(SendType::ClearPiece);
  CloseWindow();
}

bool RepairWindow::CheckFix(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= itemList_.size()) return false;
  return itemList_[static_cast<std::size_t>(index)]->CheckFix();
}

void RepairWindow::TryClose() {
  isSuccess_ = true;
  CloseWindow();
}

engine::Transform* RepairWindow::GetFirstPieceItemPoint() const {
  engine::Transform* root = itemRoot_.get();
  return root ? root->child(0) : nullptr;
}

}  // namespace curio
