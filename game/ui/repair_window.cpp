// Repair window: the piece entries, the tutorial's hold on the close button, the fall-back of
// the tutorial when a repair is left unfinished.
#include "game/ui/repair_window.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/ref_item.h"
#include "game/data/setting_info.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/repair_table_view.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/tap_gesture.h"

namespace curio {
namespace {

constexpr engine::Vec2 kItemRootPos{0.f, 120.f};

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
  if (engine::Transform* root = itemRoot_.get())
    if (auto* r = root->game_object().get_component<engine::RectTransform>())
      r->set_anchored_position(kItemRootPos);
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
  // The entries side by side, centred under the table.
  const float n = static_cast<float>(itemList_.size());
  const float step = n > 0.f ? std::min(kEntrySpacing, kRowWidth / n) : kEntrySpacing;
  // Five entries shrink to keep a gap between their cards.
  const float scale = std::min(1.f, (step - kEntryGap) / kEntrySize);
  for (std::size_t i = 0; i < itemList_.size(); ++i) {
    engine::GameObject* go = itemList_[i]->itemGO();
    if (go == nullptr) continue;
    go->transform().set_local_scale(engine::Vec3(scale, scale, 1.f));
    const float x = (static_cast<float>(i) - (n - 1.f) * 0.5f) * step;
    if (auto* r = go->get_component<engine::RectTransform>())
      r->set_anchored_position({x, 0.f});
    else
      go->transform().set_local_position({x, 0.f, 0.f});
  }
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
