// Sell window: picking a kind for the counter, listing or cancelling it, drawing the board.
#include "game/ui/sell_window.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/ads/sdk_bundle.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/sundries_item_info.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"
#include "game/scene/sell_layout.h"

namespace curio {
namespace {

constexpr const char* kDialog = "DialogWindow";

// The null check matters because RefreshSell passes a slot's first child without testing it; a
// slot with no picture group is then left alone.
void HideChildren(engine::Transform* t) {
  if (t == nullptr) return;
  for (std::size_t i = 0; i < t->child_count(); ++i) t->child(i)->game_object().set_active(false);
}

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<SellWindow> kHandlers[] = {
    On<&SellWindow::SelectSundries>(SendType::SelectSundries),
    On<&SellWindow::AddPrice>(SendType::AddPrice),
    On<&SellWindow::OnSellClick>(SendType::OnSellClick),
    On<&SellWindow::OnCancleClick>(SendType::OnCancleClick),
    On<&SellWindow::RefreshSellEnable>(SendType::RefreshSellEnable),
    On<&SellWindow::ResetPrice>(SendType::ResetPrice),
};

}  // namespace

SellWindow::~SellWindow() = default;

// Finds the controls and remembers how the template anchors the three movable panels. A missing
// control is logged and leaves its reference empty, which the later methods mostly test before
// use.
void SellWindow::InitCtrl() {
  const engine::GameObject& go = game_object();
  sundriesRoot_ = engine::Ref<engine::Transform>(
      UiUtil::GetChildControl<engine::Transform>(&go, "Root/imgBG/Scroll/Content"));
  engine::Transform* none = UiUtil::GetChildControl<engine::Transform>(&go, "Root/txtNone");
  txtNone_ = none ? &none->game_object() : nullptr;
  sellRoot_ =
      engine::Ref<engine::Transform>(UiUtil::GetChildControl<engine::Transform>(&go, "Root/SellRoot/Sell"));
  if (!sundriesRoot_ || !txtNone_ || !sellRoot_)
    engine::Log::error(
        "SellWindow: the template lacks Root/imgBG/Scroll/Content, Root/txtNone or Root/SellRoot/Sell");
  else if (sellRoot_->child_count() < static_cast<std::size_t>(SellInfo::MAX_SELL))
    engine::Log::error("SellWindow: the board has fewer than five slots");
  // Records the template's values before Place overwrites them, so it has to run ahead of the
  // first layout. A panel that is not found keeps an empty rect, and Place skips it.
  auto keep = [&go](Panel& p, const char* path) {
    engine::RectTransform* r = UiUtil::GetChildControl<engine::RectTransform>(&go, path);
    if (r == nullptr) return;
    p.rect = engine::Ref<engine::RectTransform>(r);
    p.anchor = r->anchor_min();
    p.pos = r->anchored_position();
    p.size = r->size();
  };
  keep(board_, "Root/SellRoot");
  keep(list_, "Root/imgBG");
  keep(none_, "Root/txtNone");
}

// Cheap enough for each frame: the layout is redone only when the width or height differs from the
// size it was last placed for.
void SellWindow::update(float) {
  if (engine::Input::screen_width() == placedW_ && engine::Input::screen_height() == placedH_) return;
  placedW_ = engine::Input::screen_width();
  placedH_ = engine::Input::screen_height();
  Place();
}

// Both layouts scale the panels by k; they differ in anchors and positions. The stacked one
// restores what InitCtrl recorded, and the side-by-side one computes a left column from the
// recorded sizes.
void SellWindow::Place() {
  const engine::UiScreen screen = engine::UiScreen::current();
  const bool side = SellLayout::SideBySide(screen);
  const float k = SellLayout::ColumnScale(screen);
  // The column's centre, from the left edge; the board under the HUD's gold badge, the list
  // (and its "none" line) at the bottom.
  const float x = SellLayout::kColumnWidth * k * 0.5f;
  constexpr float kBelowBadge = 120.f, kBottom = 24.f;
  auto put = [&](Panel& p, engine::Vec2 anchor, engine::Vec2 pos) {
    engine::RectTransform* r = p.rect.get();
    if (r == nullptr) return;
    r->set_anchors(anchor, anchor);
    r->set_anchored_position(pos);
    r->transform().set_local_scale(engine::Vec3(k, k, 1.f));
  };
  if (!side) {
    put(board_, board_.anchor, board_.pos);
    put(list_, list_.anchor, list_.pos);
    put(none_, none_.anchor, none_.pos);
    return;
  }
  // The gap under the badge is not scaled, but the half height is. With k = 0.5 and a board 400
  // high, y = -120 - 400 * 0.5 * 0.5 = -220 from the top edge.
  put(board_, {0.f, 1.f}, {x, -kBelowBadge - board_.size.y * 0.5f * k});
  const float listY = kBottom + list_.size.y * 0.5f * k;
  put(list_, {0.f, 0.f}, {x, listY});
  put(none_, {0.f, 0.f}, {x, listY + (none_.pos.y - list_.pos.y) * k});
}

void SellWindow::OnPreOpen() {
  // Zero matches no real screen size, so the update below lays the panels out on each opening,
  // even if the screen has not changed since the last one.
  placedW_ = placedH_ = 0;
  update(0.f);
  offsetItem_ = nullptr;
  Refresh();
  RefreshSell();
}

void SellWindow::InitMsg() { RegisterHandlers(kHandlers, this); }

void SellWindow::ClearMsg() { UnregisterHandlers(kHandlers, this); }

// Closes the dialog too if it is still open, so it does not outlive this window.
void SellWindow::OnClose() {
  WindowMgr& windows = WindowMgr::Instance();
  if (windows.IsOpen(kDialog)) windows.CloseWindow(kDialog);
  // A selection neither listed nor cancelled is dropped: the next opening lists it again.
  offsetItem_ = nullptr;
  BaseWindow::OnClose();
}

// Entries are created for each kind, listed or not, and their own Refresh updates them later.
// While itemList_ is empty each call tries to create them again; once it holds an entry, no more
// are added.
void SellWindow::Refresh() {
  if (itemList_.empty()) {
    for (const auto& info : SundriesMgr::Instance().ItemInfoList()) {
      engine::GameObject* go = ObjectPool::Instance().Get("Model", kEntryTemplate, sundriesRoot_.get(), true);
      if (go == nullptr) {
        engine::Log::error("SellWindow: no entry template Model/SundriesItem");
        break;
      }
      go->transform().set_local_scale(engine::Vec3(1.f));
      itemList_.push_back(std::make_unique<SundriesItem>(go, info.get()));
    }
  } else {
    for (auto& item : itemList_) item->Refresh();
  }
  // Looks at the active flags of the actual children instead of counting entries, because an entry
  // can exist and still be hidden.
  bool any = false;
  if (engine::Transform* root = sundriesRoot_.get())
    for (std::size_t i = 0; i < root->child_count(); ++i)
      any = any || root->child(i)->game_object().active_self();
  if (engine::GameObject* none = txtNone_.get()) none->set_active(!any);
}

// Clears each slot before filling any, so a listing that has gone leaves no picture or price
// behind. In a slot, child 0 holds one picture per kind, found by the kind's name, and child 1 is
// the price.
void SellWindow::RefreshSell() {
  engine::Transform* board = sellRoot_.get();
  if (board == nullptr) return;
  for (std::size_t i = 0; i < board->child_count(); ++i) {
    engine::Transform* slot = board->child(i);
    HideChildren(slot->child(0));
    if (engine::Transform* price = slot->child(1)) price->game_object().set_active(false);
  }
  const auto& listings = WorldMgr::Instance().GetSellDic();
  for (std::size_t i = 0; i < listings.size(); ++i) {
    engine::Transform* slot = board->child(i);
    // More listings than slots: the ones already drawn stay, and the rest are left out with an
    // error in the log.
    if (slot == nullptr) {
      engine::Log::error("SellWindow: no board slot for listing " + std::to_string(i));
      break;
    }
    const SundriesItemInfo* info = listings[i].info;
    if (engine::Transform* pics = slot->child(0))
      if (engine::Transform* pic = pics->find(info->Name())) pic->game_object().set_active(true);
    if (engine::Transform* price = slot->child(1)) {
      price->game_object().set_active(true);
      // The number goes through scratch_ and then behind the "$ " prefix; both strings are
      // members, so their storage is reused from one redraw to the next.
      ToolMgr::Instance().ACNum(scratch_, listings[i].price, false, false, 3);
      priceText_.assign("$ ").append(scratch_);
      if (engine::Text* t = price->game_object().get_component<engine::Text>()) t->set_text(priceText_);
    }
  }
}

// Goes in creation order, which is the order of ItemInfoList, and skips entries whose object is
// gone or inactive.
SundriesItem* SellWindow::FirstShownItem() const {
  for (const auto& item : itemList_)
    if (item->itemGO() && item->itemGO()->active_self()) return item.get();
  return nullptr;
}

// A false first argument leaves the selection as it is. Otherwise the entry selected before is
// enabled again ahead of the switch, and a payload without a second element just clears the
// selection.
void SellWindow::SelectSundries(Payload objs) {
  if (!PayloadGet<bool>(objs, 0)) return;
  if (offsetItem_ != nullptr) offsetItem_->SetEnable(true);
  offsetItem_ = objs.size() > 1 ? PayloadGet<SundriesItem*>(objs, 1) : nullptr;
}

void SellWindow::AddPrice(Payload objs) {
  if (offsetItem_ != nullptr) offsetItem_->AddPrice(PayloadGet<bool>(objs, 0));
}

// Lists the selected kind at its current asking price. The message carries that price, so it is
// sent while the selection is still held; the kind is then marked as on sale before Refresh
// updates the entries. The board is not redrawn here but by the RefreshSellEnable handler.
void SellWindow::OnSellClick() {
  SundriesItem* item = offsetItem_;
  if (item == nullptr || item->info() == nullptr) return;
  WorldMgr& world = WorldMgr::Instance();
  // A sixth listing is refused; the selection stays on the counter.
  if (!world.CheckCanSell()) return;
  SundriesItemInfo* info = item->info();
  SDKBundle::TrackCustomEvent(kAddSellEvent, {info->Index()});
  Send::SendMsg(SendType::RefreshSellDic, {Arg(info), Arg(item->offsetPrice())});
  info->SetOnSell(true);
  offsetItem_ = nullptr;
  Refresh();
}

// The price is reset before the pointer is dropped, as nothing else here remembers which entry was
// on the counter.
void SellWindow::OnCancleClick() {
  if (offsetItem_ != nullptr) offsetItem_->ResetPrice();
  offsetItem_ = nullptr;
  Refresh();
}

void SellWindow::RefreshSellEnable() { RefreshSell(); }

// Entries are matched by the identity of their info, not by name. The board is redrawn even when
// no entry matches.
void SellWindow::ResetPrice(Payload objs) {
  const SundriesItemInfo* info = PayloadGet<SundriesItemInfo*>(objs, 0);
  for (auto& item : itemList_)
    if (item->info() == info) item->ResetPrice();
  RefreshSell();
}

}  // namespace curio
