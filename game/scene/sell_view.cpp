// Sell counter: shows the selection of the sell window and turns its buttons into messages.
#include "game/scene/sell_view.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/render_components.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/ref_sundries.h"
#include "game/data/text_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/sundries_item_info.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/scene_find.h"
#include "game/ui/sundries_item.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// An absent node and a node without a T both give an empty Ref, so callers test the Ref and the
// view still works with part of the scene absent. Just the second case is reported here, because
// FindChildLogged has already dealt with the first.
template <class T>
engine::Ref<T> Find(const engine::Transform& root, std::string_view path) {
  engine::Transform* t = FindChildLogged(root, path);
  T* c = t ? t->game_object().get_component<T>() : nullptr;
  if (t != nullptr && c == nullptr)
    engine::Log::error("ShopView: " + std::string(path) + " has the wrong kind");
  return engine::Ref<T>(c);
}

void Show(engine::GameObject* go, bool show) {
  if (go != nullptr) go->set_active(show);
}
// For components: switches the whole object that carries the component, not the component alone. A
// GameObject pointer picks the plain overload above, so call sites look the same for both kinds.
template <class C>
void Show(C* c, bool show) {
  if (c != nullptr) c->game_object().set_active(show);
}

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<SellView> kHandlers[] = {
    On<&SellView::OnSelectSundries>(SendType::SelectSundries),
    On<&SellView::RefreshPrice>(SendType::RefreshPrice),
};

}  // namespace

SellView::SellView(engine::GameObject& itemGO) : itemGO_(&itemGO) {
  const engine::Transform& t = itemGO.transform();
  // The strings are node paths in the scene and must match it letter for letter. A node renamed
  // there leaves its Ref empty, and the code below then skips that part.
  cameraPoint_ = FindChildLogged(t, "CameraPoint");
  sundriesRoot_ = FindChildLogged(t, "Sundries");
  txtName_ = Find<engine::TextLabel>(t, "txtName");
  canvas_ = FindObjectLogged(t, "Canvas");
  btnClose_ = Find<engine::Button>(t, "Canvas/btnClose");
  price_ = FindObjectLogged(t, "Canvas/Price");
  txtPrice_ = Find<engine::Text>(t, "Canvas/Price/txtPrice");
  btnAdd_ = Find<engine::Button>(t, "Canvas/Price/btnAdd");
  btnDecrease_ = Find<engine::Button>(t, "Canvas/Price/btnDecrease");
  txtCount_ = Find<engine::Text>(t, "Canvas/txtCount");
  btnSell_ = Find<engine::Button>(t, "Canvas/btnSell");
  btnCancel_ = Find<engine::Button>(t, "Canvas/btnCancle");
  // Both strings are kept as members with room for 32 characters, so the frequent price updates
  // can reuse their buffers.
  priceText_.reserve(32);
  scratch_.reserve(32);
  InitView();
  SetEnable(false);
  // The handlers stay registered while the counter is hidden, so a selection or price message
  // still updates the panel before anyone sees it.
  RegisterHandlers(kHandlers, this);
  // Each hook captures this, which is why the destructor has to remove all five before the view
  // goes away.
  closeHook_.Add(btnClose_.get(), [this] { OnCloseClick(); });
  addHook_.Add(btnAdd_.get(), [this] { OnAddClick(); });
  decreaseHook_.Add(btnDecrease_.get(), [this] { OnDecreaseClick(); });
  sellHook_.Add(btnSell_.get(), [this] { OnSellClick(); });
  cancelHook_.Add(btnCancel_.get(), [this] { OnCancelClick(); });
}

SellView::~SellView() {
  // At shutdown the message hub may be destroyed before this view. Asking HasInstance first avoids
  // reaching for it then; the button hooks are removed in either case.
  if (Send::HasInstance()) UnregisterHandlers(kHandlers, this);
  closeHook_.Remove();
  addHook_.Remove();
  decreaseHook_.Remove();
  sellHook_.Remove();
  cancelHook_.Remove();
}

void SellView::InitView() {
  if (engine::Transform* root = sundriesRoot_.get())
    for (std::size_t i = 0; i < root->child_count(); ++i) root->child(i)->game_object().set_active(false);
  Show(price_.get(), false);
  Show(txtCount_.get(), false);
  Show(btnSell_.get(), false);
  Show(btnCancel_.get(), false);
  // Both fields are emptied because SelectSundries fills both; clearing one would leave half of
  // the previous selection behind.
  if (engine::TextLabel* name = txtName_.get()) {
    name->text.clear();
    name->text_id.clear();
  }
}

void SellView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

// Keeps no record of the selection: it returns the first child of the root whose own active flag
// is set. SelectSundries turns every model off before turning one on, so at most one matches after
// it has run.
engine::GameObject* SellView::shownModel() const {
  engine::Transform* root = sundriesRoot_.get();
  if (root == nullptr) return nullptr;
  for (std::size_t i = 0; i < root->child_count(); ++i)
    if (root->child(i)->game_object().active_self()) return &root->child(i)->game_object();
  return nullptr;
}

// Hides every model first, so a switch from one sundry to another needs no memory of the old one,
// and a call with enable false ends with an empty counter. It touches just the model and the name;
// the price panel and buttons belong to OnSelectSundries.
void SellView::SelectSundries(bool enable, SundriesItem* item) {
  engine::Transform* root = sundriesRoot_.get();
  if (root != nullptr)
    for (std::size_t i = 0; i < root->child_count(); ++i) root->child(i)->game_object().set_active(false);
  if (engine::TextLabel* name = txtName_.get()) name->visible = enable;
  if (!enable || item == nullptr || item->info() == nullptr) return;
  const RefSundries& ref = item->info()->refSundries();
  // The table's name in the player's language; the English one while the table lacks it.
  if (engine::TextLabel* name = txtName_.get()) {
    name->text = ref.EnName;
    name->text_id = "sundry." + ref.Name;
  }
  // The model is the child named exactly like the table's Name, the same key that follows
  // "sundry." in the text id. Without such a child the name still shows and the counter stays
  // empty.
  engine::Transform* model = root ? root->find(ref.Name) : nullptr;
  if (model != nullptr)
    model->game_object().set_active(true);
  else
    engine::Log::error("ShopView: no model of the sundry " + ref.Name);
}

// The fraction becomes the red channel of the text colour with green and blue at zero: 0 gives
// black, 0.5 a dark red and 1 full red. The number is formatted into scratch_ and then joined to
// the currency sign in priceText_.
void SellView::SetPriceText(float fraction, double price) {
  ToolMgr::Instance().ACNum(scratch_, price, true, false, 3);
  priceText_.assign("$ ").append(scratch_);
  if (engine::Text* t = txtPrice_.get()) {
    t->set_text(priceText_);
    t->set_color(engine::Color{fraction, 0.f, 0.f, 1.f});
  }
}

void SellView::OnSelectSundries(Payload objs) {
  const bool enable = PayloadGet<bool>(objs, 0);
  // The item is read only when enable is true and a second element exists, so a deselect message
  // may carry the flag alone. Enable with a null item is treated like a deselect, and the panel is
  // hidden.
  SundriesItem* item = enable && objs.size() > 1 ? PayloadGet<SundriesItem*>(objs, 1) : nullptr;
  const bool shown = enable && item != nullptr;
  Show(price_.get(), shown);
  Show(txtCount_.get(), shown);
  Show(btnSell_.get(), shown);
  Show(btnCancel_.get(), shown);
  if (!shown) return;
  SetPriceText(item->GetPercent(), item->offsetPrice());
  // An item without info shows an amount of 0 instead of failing.
  const int count = item->info() ? item->info()->SundriesCount() : 0;
  if (engine::Text* t = txtCount_.get()) t->set_text(TextMgr::Format("sell.amount", count));
}

// Element 0 must be the float and element 1 the double, in that order. The text is rewritten even
// while the panel is hidden.
void SellView::RefreshPrice(Payload objs) {
  SetPriceText(PayloadGet<float>(objs, 0), PayloadGet<double>(objs, 1));
}

// True asks for a higher price and false for a lower one. The view computes no price itself; its
// text changes when RefreshPrice or a new selection arrives.
void SellView::OnAddClick() { Send::SendMsg(SendType::AddPrice, {true}); }
void SellView::OnDecreaseClick() { Send::SendMsg(SendType::AddPrice, {false}); }
void SellView::OnSellClick() { Send::SendMsg(SendType::OnSellClick); }
void SellView::OnCancelClick() { Send::SendMsg(SendType::OnCancleClick); }

// Leaves the sell mode by switching the battle state, then announces the deselection. That message
// also reaches OnSelectSundries here, which hides the price panel, amount and buttons because the
// flag is false.
void SellView::OnCloseClick() {
  BattleMgr::Instance().SwitchState(BattleState::Show);
  Send::SendMsg(SendType::SelectSundries, {Arg(false), Arg(nullptr)});
  CameraMgr::Instance().canShowBtnCar = false;
  WindowMgr::Instance().CloseWindow("SellWindow");
}

}  // namespace curio
