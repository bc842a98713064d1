// A sell window entry: price steps of one gold per unit, the colour fraction of the chance.
#include "game/ui/sundries_item.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/ref_sundries.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/send.h"
#include "game/model/sell_info.h"
#include "game/model/sundries_item_info.h"

namespace curio {

// The count label may sit under Count or directly on the entry, so both paths are tried before the
// error line. Missing controls are only logged here; Refresh checks each one again before use.
SundriesItem::SundriesItem(engine::GameObject* itemGO, SundriesItemInfo* info)
    : itemGO_(itemGO), info_(info) {
  btnSelect_ = engine::Ref<engine::Button>(UiUtil::GetChildControl<engine::Button>(itemGO, "btnSelect"));
  txtCount_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(itemGO, "Count/txtCount"));
  if (!txtCount_)
    txtCount_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(itemGO, "txtCount"));
  txtPrice_ = engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(itemGO, "Price/txtPrice"));
  sundriesRoot_ =
      engine::Ref<engine::Transform>(UiUtil::GetChildControl<engine::Transform>(itemGO, "SundriesRoot"));
  if (!btnSelect_ || !txtCount_ || !txtPrice_ || !sundriesRoot_)
    engine::Log::error(
        "SundriesItem: the entry template lacks btnSelect, txtCount, Price/txtPrice or SundriesRoot");
  // Sets the asking price and the visibility before the button is hooked, so a click can't put an
  // entry without a price on the counter.
  Refresh();
  selectHook_.Add(btnSelect_.get(), [this] { OnSelectClick(); });
}

// The click listener holds a raw this, so it has to come off the button before the entry goes.
SundriesItem::~SundriesItem() { selectHook_.Remove(); }

double SundriesItem::BaseValue() const { return info_ ? info_->GetSellPrice() : 0.0; }

void SundriesItem::Refresh() {
  // A price set through AddPrice is dropped here, even when the entry ends up hidden.
  offsetPrice_ = BaseValue();
  const int count = info_ ? info_->SundriesCount() : 0;
  SetEnable(count > 0 && info_ && !info_->OnSell());
  // The entry is already hidden at this point and keeps its old texts. A null info_ gives count 0
  // and leaves here too, which is why the lines below use info_ unchecked.
  if (count <= 0) return;
  if (engine::Text* t = txtCount_.get()) t->set_text(std::to_string(count));
  if (engine::Text* t = txtPrice_.get())
    t->set_text("$ " + ToolMgr::Instance().ACNum(info_->refSundries().Price, true, false, 3));
  if (engine::Transform* root = sundriesRoot_.get()) {
    for (std::size_t i = 0; i < root->child_count(); ++i) {
      engine::Transform* c = root->child(i);
      // The pictures are told apart by object name: the child named like the sundry shows and the
      // rest are hidden. A name without a matching child leaves the entry with no picture.
      c->game_object().set_active(c->game_object().name() == info_->Name());
    }
  }
}

void SundriesItem::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

void SundriesItem::OnSelectClick() {
  SetEnable(false);
  Send::SendMsg(SendType::SelectSundries, {Arg(true), Arg(this)});
}

// The drop in chance from DEFAULT_PERCENT as a share of the largest possible drop. If the limits
// were 80 and 20, a chance of 50 would give 30 / 60 = 0.5. Both sides become float first, as
// integer division would cut that to 0.
float SundriesItem::GetPercent() const {
  const int n = info_ ? info_->SundriesCount() : 0;
  if (n <= 0) return 0.f;
  const int chance = SellInfo::SaleChance(BaseValue(), offsetPrice_, n);
  if (chance >= SellInfo::DEFAULT_PERCENT) return 0.f;
  return static_cast<float>(SellInfo::DEFAULT_PERCENT - chance) /
         static_cast<float>(SellInfo::DEFAULT_PERCENT - SellInfo::MIN_PERCENT);
}

void SundriesItem::AddPrice(bool isAdd) {
  const int n = info_ ? info_->SundriesCount() : 0;
  if (isAdd) {
    // The fraction is tested before the step, so the step that reaches the floor still counts and
    // later ones change nothing. RefreshPrice goes out either way.
    if (GetPercent() < 1.f) offsetPrice_ += n;
  } else {
    // With 10 units, a price of 35 goes to 25, 15, 5 and then 1, not -5. The next step up gives
    // 11, so the price doesn't return to its earlier steps.
    offsetPrice_ = std::max(1.0, offsetPrice_ - n);
  }
  Send::SendMsg(SendType::RefreshPrice, {Arg(GetPercent()), Arg(offsetPrice_)});
}

void SundriesItem::ResetPrice() {
  offsetPrice_ = BaseValue();
  // Price and listing are reset before the message, so a handler that reads the entry finds it
  // already off sale.
  if (info_) info_->SetOnSell(false);
  Send::SendMsg(SendType::SelectSundries, {Arg(false), Arg(nullptr)});
}

}  // namespace curio
