// Piece entries of the repair window.
#include "game/ui/repair_item.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/setting_info.h"
#include "game/frame/object_pool.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/item_info.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/repair_table_view.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/util.h"

namespace curio {
namespace {

constexpr float kDimAlpha = 0.4f;  // a piece the player does not hold

// Two levels are switched off, the item groups and the pictures inside them, so a reused instance
// starts blank whatever it showed before. Showing a picture therefore takes two steps: its group
// on, then the picture itself.
void HidePictures(engine::Transform* root) {
  if (root == nullptr) return;
  for (engine::Transform* group : root->children()) {
    for (engine::Transform* picture : group->children()) picture->game_object().set_active(false);
    group->game_object().set_active(false);
  }
}

}  // namespace

// Blanks the instance first, then switches on the single picture that belongs to this piece. With
// a null info the count is still written, but there is no picture and no press. A missing picture
// is logged and the press is hooked all the same.
RepairItem::RepairItem(engine::GameObject* itemGO, ItemInfo* info, int count, int index)
    : itemGO_(itemGO), info_(info), index_(index), count_(count) {
  if (itemGO == nullptr) return;
  root_ = engine::Ref<engine::Transform>(itemGO->transform().find("Root"));
  txtCount_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(itemGO, "txtCount"));
  if (engine::Transform* done = itemGO->transform().find("Done")) done_ = &done->game_object();
  if (!root_ || !txtCount_) engine::Log::error("RepairItem: the entry template lacks Root or txtCount");
  HidePictures(root_.get());
  if (engine::GameObject* d = done_.get()) d->set_active(false);
  ShowCount();
  if (info_ == nullptr) return;
  // The group is found by the item's name and the picture by its place in the group: index 2 takes
  // the third child, and the log below calls it picture 3.
  engine::Transform* group = root_ ? root_->find(info_->Name()) : nullptr;
  engine::Transform* picture = group ? group->child(static_cast<std::size_t>(index_)) : nullptr;
  if (picture == nullptr) {
    engine::Log::error("RepairItem: no picture " + std::to_string(index_ + 1) + " of " + info_->Name());
  } else {
    target_ = &group->game_object();
    group->game_object().set_active(true);
    picture->game_object().set_active(true);
    // Alpha is written for held pieces too, since a pooled picture may still be dimmed from its
    // last use.
    if (auto* image = picture->game_object().get_component<engine::Image>())
      image->set_alpha(count_ > 0 ? 1.f : kDimAlpha);
  }
  if (engine::Transform* r = root_.get()) {
    btnUse_ =
        engine::Ref<engine::PointerArea>(UiUtil::AddMissingComponent<engine::PointerArea>(&r->game_object()));
    // The listener captures this entry, so its id is kept for Unhook to remove it before the entry
    // is gone.
    pressId_ = UiUtil::AddListener(btnUse_.get(), engine::PointerEventType::Down,
                                   [this](const engine::PointerEvent&) { OnStartMove(); });
  }
}

RepairItem::~RepairItem() { Unhook(); }

// Zero stands for "not hooked", so the destructor's call after Recycle does nothing.
void RepairItem::Unhook() {
  if (pressId_ != 0) UiUtil::RemoveListener(btnUse_.get(), engine::PointerEventType::Down, pressId_);
  pressId_ = 0;
}

void RepairItem::ShowCount() {
  if (engine::Text* t = txtCount_.get()) t->set_text(std::to_string(count_));
}

// Called every frame, but colour, lift and base scale are written just when the pick changes. It
// works on "Root", because the window sets its own scale on the entry around it; the two multiply.
void RepairItem::ShowPicked(bool picked, float dt) {
  engine::Transform* root = root_.get();
  if (root == nullptr) return;
  auto* rect = root->game_object().get_component<engine::RectTransform>();
  if (picked != picked_) {
    picked_ = picked;
    pickTime_ = 0.f;
    if (auto* card = root->game_object().get_component<engine::Image>()) {
      // The card's own colour must be read before the gold goes on, or the end of the pick would
      // restore gold.
      if (picked) cardColor_ = card->color();
      card->set_color(picked ? UiUtil::HexColor(kPickedColor) : cardColor_);
    }
    if (rect != nullptr) rect->set_anchored_position({0.f, picked ? kPickLift : 0.f});
    root->set_local_scale(engine::Vec3(picked ? kPickScale : 1.f, picked ? kPickScale : 1.f, 1.f));
  }
  // With reduced motion the card keeps the fixed kPickScale set above.
  if (!picked_ || SettingInfo::Instance().ReduceMotion()) return;
  pickTime_ += dt;
  // Starts at the picked scale without a jump: 1.05 at 0 s, 1.09 at 0.45 s, 1.05 again at 0.9 s.
  const float s =
      kPickScale +
      kBreath * 0.5f * (1.f - std::cos(2.f * std::numbers::pi_v<float> * pickTime_ / kBreathTime));
  root->set_local_scale(engine::Vec3(s, s, 1.f));
}

// The pick's look is undone first, while the root is at hand, so the pool gets back a card in its
// own colour and size. A second call stops at the empty itemGO_.
void RepairItem::Recycle() {
  ShowPicked(false, 0.f);
  Unhook();
  engine::GameObject* go = itemGO_.get();
  if (go == nullptr) return;
  HidePictures(root_.get());
  if (engine::GameObject* d = done_.get()) d->set_active(false);
  ObjectPool::Instance().Recycle(go, true);
  itemGO_ = {};
  target_ = {};
}

void RepairItem::PieceUsed() {
  if (finishFix_) return;
  finishFix_ = true;
  count_ -= 1;
  ShowCount();
  if (engine::GameObject* d = done_.get()) d->set_active(true);
}

void RepairItem::OnStartMove() {
  // count_ falls when a piece is placed, not when it is picked up, so the last piece can still be
  // given back by the tap below.
  if (count_ <= 0) {
    LogRefused("take a piece to the repair table", "none of it is left in the tray");
    Send::SendMsg(SendType::EnableTips, {Arg(DescType::NotFragment)});
    return;
  }
  // Tap instead of drag: a tap on the entry of the piece picked from it gives that piece back.
  RepairDrag& drag = CameraMgr::Instance().repairDrag();
  const WorldView* view = WorldViewMgr::Instance().worldView();
  const RepairTableView* table = view ? view->repairTableView() : nullptr;
  // The table counts pieces from 1 and this entry from 0, hence the + 1. All conditions must hold:
  // a pick of another item or piece falls through to UsePiece.
  if (drag.picked() && table != nullptr && drag.target() == table->offsetTarget() &&
      table->offsetInfo() == info_ && table->offsetIndex() == index_ + 1) {
    drag.GiveBack();
    return;
  }
  Send::SendMsg(SendType::UsePiece, {Arg(true), Arg(info_), Arg(index_ + 1)});
}

}  // namespace curio
