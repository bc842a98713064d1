// Sell room: the proceeds button and its collection.
#include "game/scene/sell_room_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/send.h"
#include "game/model/sell_info.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/scene_find.h"

namespace curio {

// The subscription and the hook both capture this, so the destructor removes them. It also reads
// info_, which therefore has to outlive the view.
SellRoomView::SellRoomView(engine::GameObject& itemGO, SellInfo* info) : itemGO_(&itemGO), info_(info) {
  const engine::Transform& t = itemGO.transform();
  guidePoint_ = FindChildLogged(t, "GuidePoint");
  // The gold text is looked for only below a button that was found.
  if (engine::Transform* b = FindChildLogged(t, "btnCollect")) {
    btnCollect_ = engine::Ref<engine::Button>(b->game_object().get_component<engine::Button>());
    if (engine::Transform* g = FindChildLogged(*b, "txtGold"))
      txtGold_ = engine::Ref<engine::Text>(g->game_object().get_component<engine::Text>());
  }
  if (!btnCollect_ || !txtGold_) engine::Log::error("ShopRoom: btnCollect needs a Button and a txtGold text");
  goldText_.reserve(32);
  if (info_ != nullptr) priceToken_ = info_->priceChange.Subscribe([this] { RefreshPrice(); });
  collectHook_.Add(btnCollect_.get(), [this] { OnCollectClick(); });
  // Sets the button's first state, as nothing has been announced yet.
  RefreshPrice();
}

SellRoomView::~SellRoomView() {
  collectHook_.Remove();
  // A token of 0 stands for no subscription.
  if (info_ != nullptr && priceToken_ != 0) info_->priceChange.Unsubscribe(priceToken_);
}

void SellRoomView::RefreshPrice() {
  const double proceeds = info_ ? info_->SellPrice() : 0.0;
  engine::Button* b = btnCollect_.get();
  if (b == nullptr) return;
  // Without proceeds the button is hidden, and the text keeps its last amount unseen.
  b->game_object().set_active(proceeds > 0.0);
  if (proceeds <= 0.0) return;
  ToolMgr::Instance().ACNum(goldText_, proceeds, true, false, 3);
  if (engine::Text* t = txtGold_.get()) t->set_text(goldText_);
}

// Fractions are cut off before clamping: 7.9 gives 10, 23.7 gives 23 and 1e12 gives 50.
int SellRoomView::CoinCount(double offsetGold) {
  // Clamped as a double first, so a huge amount cannot overflow the int.
  return static_cast<int>(
      std::clamp(std::trunc(offsetGold), static_cast<double>(kMinCoins), static_cast<double>(kMaxCoins)));
}

// The proceeds are checked again here, so a call without any sends no coins. Start point and count
// are read before CollectSellPrice, while the text still stands for the amount being collected.
// The count comes from OffsetGold, not from the proceeds.
void SellRoomView::OnCollectClick() {
  if (info_ == nullptr || info_->SellPrice() <= 0.0) return;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  const engine::Vec3 start = CameraMgr::Instance().GetScreenPos(txtGold_ ? &txtGold_->transform() : nullptr);
  Send::SendMsg(SendType::ShowFlyCoin, {Arg(start), Arg(CoinCount(currency.OffsetGold()))});
  info_->CollectSellPrice();
}

void SellRoomView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

// Null once the room's object is gone.
engine::Transform* SellRoomView::GetSellRoom() const {
  engine::GameObject* go = itemGO_.get();
  return go ? &go->transform() : nullptr;
}

}  // namespace curio
