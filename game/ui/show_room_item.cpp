// A slot of the exhibition window: what it shows and the model calls of a drop on it.
#include "game/ui/show_room_item.h"

#include <cmath>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/setting_info.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/ui/util.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Drives one slot object: it binds the child widgets once, then repaints them from the kind and
// level it holds. SetItem brings new state in; Show, CancelShow and LevelUp change the model
// first, then this slot, and announce the change with a message last. The kind is held by plain
// pointer and is not owned here. While a copy is dragged or picked its content leaves the slot's
// normal look or place, and ResetFollow is the way back, so Reset and ClearData both go through
// it.
constexpr const char* kDialog = "DialogWindow";
// The level badges are named "Level1" to "Level5".
constexpr const char* kLevelSprites[] = {"Level1", "Level2", "Level3", "Level4", "Level5"};

// Null is accepted, so optional children can be passed unchecked. The object's own flag is
// compared first, and set_active runs only on a real change.
void SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr && go->active_self() != active) go->set_active(active);
}
void SetActive(const engine::Component* c, bool active) {
  if (c != nullptr) SetActive(&c->game_object(), active);
}

}  // namespace

ShowRoomItem::ShowRoomItem(engine::GameObject* itemGO, ItemInfo* info, bool isShow)
    : itemGO_(itemGO), itemInfo_(info), isShow_(isShow) {
  if (itemGO == nullptr) {
    engine::Log::error("ShowRoomItem: no slot object");
    return;
  }
  root_ = engine::Ref<engine::RectTransform>(UiUtil::GetChildControl<engine::RectTransform>(itemGO, "Root"));
  imgLevel_ = engine::Ref<engine::Image>(UiUtil::GetChildControl<engine::Image>(itemGO, "Root/Square"));
  picture_ = engine::Ref<engine::Image>(UiUtil::GetChildControl<engine::Image>(itemGO, "Root/ShowRoomItem"));
  mixFX_ = engine::Ref<engine::RectTransform>(
      UiUtil::GetChildControl<engine::RectTransform>(itemGO, "Root/MixFX"));
  mixGroup_ =
      engine::Ref<engine::CanvasGroup>(UiUtil::GetChildControl<engine::CanvasGroup>(itemGO, "Root/MixFX"));
  imgBG_ = engine::Ref<engine::Image>(itemGO->get_component<engine::Image>());
  if (auto* income = UiUtil::GetChildControl<engine::GameObject>(itemGO, "Root/Income")) {
    income_ = income;
    txtIncome_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(income, "txtIncome"));
  }
  // Bag slots have no income label.
  if (!root_ || !imgLevel_ || !picture_ || (isShow && !txtIncome_))
    engine::Log::error("ShowRoomItem: " + itemGO->name() +
                       " lacks Root, Root/Square, Root/ShowRoomItem or (a stand) Root/Income/txtIncome");
  if (engine::Image* bg = imgBG_.get()) bg->set_color(UiUtil::HexColor(isShow ? kStandColor : kBagColor));
  if (root_ && root_->transform().parent() != &itemGO->transform()) ResetFollow();
  if (isShow_ && itemInfo_ != nullptr) level_ = itemInfo_->ItemShowingLevel();
  // ResetShow blanks the slot first, so Refresh only has to switch on what the kind needs and an
  // empty slot stays blank.
  ResetShow();
  Refresh();
}

void ShowRoomItem::ResetShow() {
  SetActive(picture_.get(), false);
  SetActive(imgLevel_.get(), false);
  // A merge burst plays out over the refresh the merge itself raises.
  if (!mixTween_.is_active()) SetActive(mixFX_.get(), false);
  SetActive(income_.get(), isShow_ && itemInfo_ != nullptr);
}

// A stand asks the kind for its displayed level each time, so it follows the model; a bag slot
// keeps the level SetItem or LevelUp gave it. Without a kind, only the income and the badge go off
// here; hiding the picture is left to ResetShow.
void ShowRoomItem::Refresh() {
  SetActive(income_.get(), isShow_ && itemInfo_ != nullptr);
  SetActive(imgLevel_.get(), itemInfo_ != nullptr);
  if (itemInfo_ == nullptr) return;
  if (isShow_) {
    level_ = itemInfo_->ItemShowingLevel();
    if (engine::Text* t = txtIncome_.get())
      t->set_text("$ " + ToolMgr::Instance().ACNum(itemInfo_->GetIncome(), true, true, 3) + "/s");
  }
  // Levels count from 1 and the sprite names from 0: level 3 takes kLevelSprites[2], which is
  // "Level3".
  if (level_ >= 1 && level_ <= ItemInfo::MAX_LEVEL) {
    // badgeLevel_ starts at 0, which no level in this range equals, so the first paint sets the
    // sprite and later ones do so only after a change.
    if (badgeLevel_ != level_) {
      UiUtil::SetSprite(imgLevel_.get(), kLevelSprites[level_ - 1], kLevelAtlas);
      badgeLevel_ = level_;
    }
  } else {
    engine::Log::error(
        fmt::format("ShowRoomItem: {} has no level badge for level {}", itemInfo_->Name(), level_));
    // Undoes the switch-on above, so a level outside the range does not show the badge of an
    // earlier one.
    SetActive(imgLevel_.get(), false);
  }
  engine::Image* picture = picture_.get();
  if (picture == nullptr) return;
  // Clear leaves pictureIndex_ alone: the sprite stays on the hidden image, and the same kind
  // coming back needs no new one.
  if (pictureIndex_ != itemInfo_->Index()) {
    UiUtil::SetSprite(picture, std::to_string(itemInfo_->Index()), kItemAtlas);
    pictureIndex_ = itemInfo_->Index();
  }
  SetActive(picture, true);
}

// On a stand with a kind, Refresh overwrites the level given here with the kind's displayed level;
// the argument decides only what a bag slot shows.
void ShowRoomItem::SetItem(ItemInfo* info, int level) {
  itemInfo_ = info;
  level_ = level;
  ResetShow();
  Refresh();
}

// Changes data only; the widgets keep their look until ResetShow runs.
void ShowRoomItem::Clear() {
  itemInfo_ = nullptr;
  level_ = 0;
}

void ShowRoomItem::ClearData() {
  Clear();
  // Before Recycle, so that Root is back under the slot object when the pool takes it.
  ResetFollow();
  ResetShow();
  if (isShow_)
    if (engine::GameObject* go = itemGO_.get()) ObjectPool::Instance().Recycle(go, true);
}

void ShowRoomItem::Reset() {
  Clear();
  ResetFollow();
  ResetShow();
}

void ShowRoomItem::ResetFollow() {
  engine::RectTransform* r = root_.get();
  engine::GameObject* go = itemGO_.get();
  // Cleared before the null checks below, so the flag drops even when the objects are gone.
  following_ = false;
  if (picked_) {
    picked_ = false;
    if (engine::Image* bg = imgBG_.get()) bg->set_color(UiUtil::HexColor(isShow_ ? kStandColor : kBagColor));
    if (r != nullptr) r->transform().set_local_scale(engine::Vec3(1.f));
  }
  if (r == nullptr || go == nullptr) return;
  if (r->transform().parent() != &go->transform()) {
    r->transform().set_parent(&go->transform(), engine::Transform::Keep::Local);
    // After the stand's plinth, so the copy draws above it.
    r->transform().set_as_last_sibling();
  }
  r->set_anchored_position({0.f, 0.f});
}

void ShowRoomItem::BeginFollow(engine::Transform* layer) {
  engine::RectTransform* r = root_.get();
  if (r == nullptr || layer == nullptr) return;
  following_ = true;
  // Read before set_parent: Keep::Local keeps the local numbers, so the world position changes
  // with the parent. World (300, 200) under a layer at (100, 50) becomes anchored (200, 150).
  const engine::Vec3 at = r->transform().position();
  r->transform().set_parent(layer, engine::Transform::Keep::Local);
  const engine::Vec3 origin = layer->position();
  r->set_anchored_position({at.x - origin.x, at.y - origin.y});
}

void ShowRoomItem::ShowPicked(engine::Vec2 at, float dt) {
  engine::RectTransform* r = root_.get();
  if (r == nullptr) return;
  // Runs on the first call of a pick only: it restarts the breathing and lights the slot. Later
  // calls only move the phase on.
  if (!picked_) {
    picked_ = true;
    pickTime_ = 0.f;
    if (engine::Image* bg = imgBG_.get()) bg->set_color(UiUtil::HexColor(kPickedColor));
  }
  r->set_anchored_position({at.x, at.y + kPickLift});
  float s = kPickScale;
  if (!SettingInfo::Instance().ReduceMotion()) {
    pickTime_ += dt;
    // The added part swings between 0 and kBreath. At 0 s the scale is 1.08, at 0.45 s the cosine
    // is -1 and it is 1.08 + 0.04 = 1.12, and at 0.9 s it is 1.08 again, so the pick starts
    // without a jump.
    s += kBreath * 0.5f * (1.f - std::cos(2.f * std::numbers::pi_v<float> * pickTime_ / kBreathTime));
  }
  r->transform().set_local_scale(engine::Vec3(s, s, 1.f));
}

void ShowRoomItem::Show() {
  // Kept in a local because Reset clears itemInfo_ while the message still has to name the kind.
  ItemInfo* kind = itemInfo_;
  if (kind == nullptr) return;
  kind->SetShow(level_);
  Reset();
  Send::SendMsg(SendType::RefreshShow, {Arg(kind), Arg(true)});
}

void ShowRoomItem::CancelShow() {
  ItemInfo* kind = itemInfo_;
  if (kind == nullptr) return;
  // level_ has to reach the model before Reset sets it to 0.
  kind->CancelShow(level_);
  Reset();
  Send::SendMsg(SendType::RefreshShow, {Arg(kind), Arg(false)});
}

bool ShowRoomItem::LevelUp() {
  ItemInfo* kind = itemInfo_;
  if (kind == nullptr) return false;
  const int old = level_;
  // The model decides; on a refusal neither the level nor the burst has been touched yet.
  if (!kind->LevelUp(old, isShow_)) return false;
  level_ = old + 1;
  if (engine::RectTransform* fx = mixFX_.get()) {
    // A second merge within kMixTime restarts the burst. Left running, the old tween would go on
    // scaling the same object and hide it early through its on_complete.
    if (mixTween_.is_active()) mixTween_.kill();
    SetActive(fx, true);
    fx->transform().set_local_scale(engine::Vec3(0.4f));
    if (engine::CanvasGroup* g = mixGroup_.get()) {
      g->set_alpha(1.f);
      engine::tween_group_alpha(*g, 0.f, kMixTime).set_unscaled(true).set_link(fx->game_object());
    }
    // The burst hides itself; it holds no pointer to this slot, which may be gone by then.
    mixTween_ = engine::tween_scale(*fx, engine::Vec3(1.6f), kMixTime)
                    .set_ease(engine::Ease::OutQuad)
                    .set_unscaled(true)
                    .set_link(fx->game_object())
                    .on_complete([go = engine::ObjectRef(&fx->game_object())] {
                      if (engine::GameObject* o = go.get()) o->set_active(false);
                    });
  }
  if (isShow_)
    Send::SendMsg(SendType::RefreshShow, {Arg(kind), Arg(true)});
  else
    Send::SendMsg(SendType::RefreshBeg);
  BattleMgr& battle = BattleMgr::Instance();
  if (battle.FirstMix()) {
    // The flag drops before the dialog closes, so whatever the closing sets off already finds the
    // first merge done.
    battle.SetFirstMix(false);
    WindowMgr::Instance().CloseWindow(kDialog);
  }
  return true;
}

}  // namespace curio
