/*
 * Keeps the look of one museum room in step with its area's data and handles the purchase. Refresh
 * is the central path: the constructor, Unlock and RefreshShow go through it, and it asks the area
 * afresh whether the room is bought instead of storing that state. Buying and showing are separate
 * steps: TryUnlock only pays, and the open look with its effect follows when Unlock is called.
 * Treasures, their kinds and their effect points are matched by position, so child i of one
 * belongs to entry i of the others.
 */
#include "game/scene/show_room_proxy.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/rotation.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/area_item_info.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/scene/scene_find.h"
#include "game/ui/desc_mgr.h"

namespace curio {
namespace {

// A null node returns quietly, since the lookup that produced it has reported it. Only a node
// without the component is logged here.
template <class T>
T* ComponentAt(engine::Transform* t, std::string_view what) {
  if (t == nullptr) return nullptr;
  T* c = t->game_object().get_component<T>();
  if (c == nullptr) engine::Log::error("ShowRoom: " + std::string(what) + " lacks its component");
  return c;
}

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->set_active(on);
}

}  // namespace

ShowRoomProxy::ShowRoomProxy(engine::GameObject& itemGO, int index, AreaItemInfo* info)
    : itemGO_(&itemGO), index_(index), info_(info) {
  const engine::Transform& root = itemGO.transform();
  // The room is still built without an area. CheckUnlock is then false for good, so it stays
  // locked, and TryUnlock does nothing.
  if (info_ == nullptr) engine::Log::error("ShowRoom: room " + std::to_string(index) + " has no area");
  lockRoom_ = FindObjectLogged(root, "Lock");
  unlockRoom_ = FindObjectLogged(root, "Unlock");
  if (engine::GameObject* unlock = unlockRoom_.get()) {
    const engine::Transform& u = unlock->transform();
    treasureRoot_ = FindChildLogged(u, "TreasureRoot");
    fxPoints_ = FindChildLogged(u, "FXPoints");
    visitRoad_ = FindChildLogged(u, "VisitRoad");
    fxUnlock_ = unlock->get_component_in_children<engine::ParticleSystem>(true);
    if (!fxUnlock_) engine::Log::error(itemGO.name() + ": no opening effect under Unlock");
  }
  if (engine::GameObject* lock = lockRoom_.get()) {
    engine::Transform* button = FindChildLogged(lock->transform(), "btnCollect");
    btnUnlock_ = ComponentAt<engine::Button>(button, "Lock/btnCollect");
    if (button)
      txtPrice_ = ComponentAt<engine::Text>(FindChildLogged(*button, "txtGold"), "btnCollect/txtGold");
  }
  if (engine::Transform* treasures = treasureRoot_.get()) {
    // Treasure i plays its effect at point i. With 5 treasures and 3 points, treasures 3 and 4
    // still appear but without an effect, because PlayShowFX checks the range.
    const std::size_t fxCount = fxPoints_ ? fxPoints_->child_count() : 0;
    if (fxCount < treasures->child_count())
      engine::Log::error(itemGO.name() + ": FXPoints has fewer children than TreasureRoot");
    for (engine::Transform* child : treasures->children()) {
      ItemInfo* kind = ItemMgr::Instance().GetInfoByName(child->game_object().name());
      if (kind == nullptr)
        engine::Log::error(itemGO.name() + ": no item kind " + child->game_object().name());
      // A null kind is stored too. Skipping it would shift later entries and tie treasures to the
      // wrong kind.
      treasureKinds_.push_back(kind);
    }
  }
  // Runs after the nodes and kinds are found, because Refresh uses them all. A null info matches
  // no kind, so no placement effect plays at start.
  Refresh(nullptr, true);
  if (engine::Button* b = btnUnlock_.get()) listener_ = b->add_listener([this] { TryUnlock(); });
}

ShowRoomProxy::~ShowRoomProxy() {
  // The listener captures this, so it must not outlive the proxy. The button may already be gone,
  // in which case there is nothing to remove.
  if (engine::Button* b = btnUnlock_.get()) b->remove_listener(listener_);
}

bool ShowRoomProxy::CheckUnlock() const { return info_ != nullptr && info_->AreaUnlock(); }

// The info and enable arguments decide only whether the effect plays. Visibility comes from each
// kind's ItemShowingLevel, so every treasure is brought up to date whichever kind the call was
// about, and a level of 0 hides it even with enable true.
void ShowRoomProxy::Refresh(ItemInfo* info, bool enable) {
  const bool bought = CheckUnlock();
  SetActive(lockRoom_.get(), !bought);
  SetActive(unlockRoom_.get(), bought);
  RefreshRoom();
  // Treasures hang under the Unlock node, which was just switched off, so their own flags can wait
  // until the room is bought.
  if (!bought) return;
  engine::Transform* treasures = treasureRoot_.get();
  if (treasures == nullptr) return;
  // Both bounds are checked because the kinds were listed once at construction, while the child
  // count is read now.
  for (std::size_t i = 0; i < treasures->child_count() && i < treasureKinds_.size(); ++i) {
    ItemInfo* kind = treasureKinds_[i];
    if (kind != nullptr && kind == info && enable) PlayShowFX(i);
    treasures->child(i)->game_object().set_active(kind != nullptr && kind->ItemShowingLevel() > 0);
  }
}

void ShowRoomProxy::PlayShowFX(std::size_t treasure) {
  engine::Transform* points = fxPoints_.get();
  if (points == nullptr || treasure >= points->child_count()) return;  // logged at construction
  // The template is loaded at the first effect and then kept. After a failed load the pointer
  // stays empty, so the next call tries again.
  if (!showFX_) showFX_ = LocalAssetMgr::Instance().Load_Template(SHOW_FX);
  if (!showFX_) return;  // the loader has logged it
  // The template's effects remove themselves once played.
  engine::instantiate(*showFX_, points->child(treasure)->position(),
                      engine::euler_to_quat(engine::Vec3(-90.f, 0.f, 0.f)));
}

void ShowRoomProxy::RefreshRoom() {
  engine::Button* button = btnUnlock_.get();
  if (button == nullptr || info_ == nullptr) return;
  // All three conditions must hold. A bought room or one whose map square is closed therefore has
  // no button, and its price and sprite are left as they were.
  const bool shown = info_->IsMapUnlock() && !info_->AreaUnlock() && info_->Index() != FREE_ROOM_INDEX;
  button->game_object().set_active(shown);
  if (!shown) return;
  const double price = info_->GetUpgradePrice();
  if (engine::Text* t = txtPrice_.get()) t->set_text(ToolMgr::Instance().ACNum(price, true, false, 3));
  if (auto* image = button->get_component<engine::Image>()) {
    // Equality counts as enough: with a price of 500, gold of 500 picks the first sprite and 499
    // the second. The button stays clickable in both cases, and TryUnlock answers a click without
    // enough gold.
    const char* sprite = CurrencyMgr::Instance().Gold() >= price ? SPRITE_CAN_BUY : SPRITE_CANNOT_BUY;
    if (!image->set_sprite(ATLAS, sprite))
      engine::Log::error(std::string("ShowRoom: no sprite UI/") + sprite);
  }
}

void ShowRoomProxy::Unlock() {
  // Must come first: it activates the Unlock node that holds the effect, which would otherwise be
  // told to play under an inactive parent.
  Refresh(nullptr, true);
  engine::ParticleSystem* fx = fxUnlock_.get();
  if (fx == nullptr) return;
  // The effect and the emitters it carries (confetti of several colours).
  fxParts_.clear();
  fx->game_object().get_components_in_children<engine::ParticleSystem>(fxParts_, true);
  for (engine::ParticleSystem* part : fxParts_) {
    // Stopping first lets a part that is still running start over. The list is refilled on each
    // call, so its raw pointers are not used after this loop.
    part->stop();
    part->play();
  }
}

void ShowRoomProxy::TryUnlock() {
  // Checked again at the click, so a second click after a purchase cannot pay twice.
  if (info_ == nullptr || info_->AreaUnlock()) return;
  if (!info_->TryBuy()) {
    LogNoGold(fmt::format("unlock room {}", info_->Index()), info_->GetUpgradePrice(),
              CurrencyMgr::Instance().Gold());
    Send::SendMsg(SendType::EnableTips, {Arg(DescType::NotMoney)});
  }
}

}  // namespace curio
