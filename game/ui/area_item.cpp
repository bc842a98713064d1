// An entry of the areas window and its purchase.
#include "game/ui/area_item.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/sdk_bundle.h"
#include "game/data/ref_area.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/area_item_info.h"
#include "game/model/battle_mgr.h"
#include "game/ui/desc_mgr.h"

namespace curio {
namespace {

// A missing control is logged and gives an empty Ref instead of stopping the build, which is why
// each later use tests get() first.
template <class T>
engine::Ref<T> Find(const engine::GameObject* go, std::string_view path) {
  T* c = UiUtil::GetChildControl<T>(go, path);
  if (c == nullptr) engine::Log::error("AreaItem: no control at " + std::string(path));
  return engine::Ref<T>(c);
}

}  // namespace

// The children must be found before SetData and Refresh, which write into them. The hook comes
// last, so a press meets a filled entry.
AreaItem::AreaItem(engine::GameObject* itemGO, AreaItemInfo* info) : itemGO_(itemGO), info_(info) {
  txtName_ = Find<engine::Text>(itemGO, "txtName");
  txtDesc_ = Find<engine::Text>(itemGO, "txtDesc");
  btnUpgrade_ = Find<engine::Button>(itemGO, "btnUpgrade");
  txtPrice_ = Find<engine::Text>(itemGO, "btnUpgrade/txtPrice");
  imgIcon_ = Find<engine::Image>(itemGO, "imgIcon");
  txtLevel_ = Find<engine::Text>(itemGO, "btnUpgrade/txtLevel");
  // The mark is kept as a whole GameObject in an ObjectRef, not as a component in a Ref, so it
  // does not go through Find and logs its own absence.
  if (auto* u = UiUtil::GetChildControl<engine::GameObject>(itemGO, "imgUnlock"))
    imgUnlock_ = u;
  else
    engine::Log::error("AreaItem: no control at imgUnlock");
  // Looked up without Find, so a button without a shadow is accepted silently and Refresh skips
  // its colour.
  imgShadow_ =
      engine::Ref<engine::Image>(UiUtil::GetChildControl<engine::Image>(itemGO, "btnUpgrade/Shadow"));
  SetData();
  Refresh();
  upgradeHook_.Add(btnUpgrade_.get(), [this] { TryUpgrade(); });
}

// The hook's callback captures this, so it must be gone before the item is.
AreaItem::~AreaItem() { upgradeHook_.Remove(); }

void AreaItem::SetData() {
  if (info_ == nullptr) return;
  const RefArea& ref = info_->refArae();
  // The area table's Name and Desc are English; the text table has every language.
  const std::string id = "area." + std::to_string(ref.Index);
  if (engine::Text* t = txtName_.get()) t->set_text_id(id + ".name");
  if (engine::Text* t = txtDesc_.get()) t->set_text_id(id + ".desc");
  // The sprite is looked up by the table's Name, so that column is also a key into the atlas and
  // cannot be reworded freely.
  if (engine::Image* i = imgIcon_.get()) UiUtil::SetSprite(i, ref.Name, kAreaAtlas);
  if (engine::Text* t = txtPrice_.get())
    t->set_text(ToolMgr::Instance().ACNum(info_->GetUpgradePrice(), false, false, 3));
}

// Reads the unlock state and the gold anew on each call and stores nothing, so it can be repeated
// at will. The price text is not touched here; SetData writes it.
void AreaItem::Refresh() {
  if (info_ == nullptr) return;
  if (engine::GameObject* go = itemGO_.get()) go->set_active(info_->IsMapUnlock());
  const bool bought = info_->AreaUnlock();
  if (engine::Button* b = btnUpgrade_.get()) b->game_object().set_active(!bought);
  if (engine::GameObject* u = imgUnlock_.get()) u->set_active(bought);
  // Gold equal to the price is enough, matching the strict comparison in TryUpgrade: with a price
  // of 500, 500 gold shows green and buys, 499 does neither.
  const bool enough = CurrencyMgr::Instance().Gold() >= info_->GetUpgradePrice();
  if (engine::Button* b = btnUpgrade_.get())
    if (auto* img = b->game_object().get_component<engine::Image>())
      img->set_color(UiUtil::HexColor(enough ? kEnableColor : kDisableColor));
  if (engine::Image* s = imgShadow_.get())
    s->set_color(UiUtil::HexColor(enough ? kEnableShadow : kDisableShadow));
}

bool AreaItem::CheckEnable() const {
  // Tests the object's own active flag, the one Refresh sets from IsMapUnlock, not whether its
  // parents are shown.
  const engine::GameObject* go = itemGO_.get();
  return go != nullptr && go->active_self();
}

void AreaItem::TryUpgrade() {
  if (info_ == nullptr) return;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  // Read once, so the amount compared, logged and deducted is the same.
  const double price = info_->GetUpgradePrice();
  if (currency.Gold() < price) {
    LogNoGold(fmt::format("unlock room {}", info_->Index()), price, currency.Gold());
    Send::SendMsg(SendType::EnableTips, {Arg(DescType::NotMoney)});
    return;
  }
  // Keeps a room that is already bought from being charged a second time.
  if (info_->AreaUnlock()) return;
  SDKBundle::TrackCustomEvent("UnlockRoom", {info_->Index()});
  // All refusals are behind this point, so gold is taken only for a purchase that goes through.
  currency.SetGold(currency.Gold() - price);
  // This window refreshes and closes; the camera flies to the room.
  Send::SendMsg(SendType::UnlockRefreshArea, {Arg(info_->Index() % 100 - 1)});
  // The room index sent above is reduced to a number counted from zero: 103 gives 103 % 100 - 1 =
  // 2.
  info_->SetAreaUnlock(true);
  // Both messages go out only when the step really advanced from BuyFirstRoom; a later room
  // purchase leaves the tutorial alone. RefreshGuide then makes WorldViewMgr place or hide the
  // pointer for the new step.
  if (BattleMgr::Instance().AdvanceGuideFrom(GuideStep::BuyFirstRoom)) {
    Send::SendMsg(SendType::SetGuide, {Arg(false)});
    Send::SendMsg(SendType::RefreshGuide);
  }
}

}  // namespace curio
