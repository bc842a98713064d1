// Areas window: the list of rooms, their purchase, the slide in and out.
#include "game/ui/show_main_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// InitMsg and ClearMsg both walk this table, so a message added here is registered and
// unregistered together. GoldChange is listed so that the entries refresh whenever the money does.
constexpr MsgHandler<ShowMainWindow> kHandlers[] = {
    On<&ShowMainWindow::RefreshArea>(SendType::UnlockRefreshArea),
    On<&ShowMainWindow::UpgradeRefreshArea>(SendType::GoldChange),
    On<&ShowMainWindow::UpgradeRefreshArea>(SendType::UpgradeRefreshArea),
};

}  // namespace

void ShowMainWindow::InitCtrl() {
  root_ = Control<engine::RectTransform>("Root");
  btnClose_ = Control<engine::Button>("Root/btnClose");
  areaRoot_ = Control<engine::Transform>("Root/AreaRoot/Content");
  if (engine::Transform* none = Control<engine::Transform>("Root/txtNone").get())
    txtNone_ = &none->game_object();
  entryTemplate_ = LocalAssetMgr::Instance().Load_Template(kEntryTemplate);
  // The target is looked up through a callback because no entries exist yet; Refresh makes them
  // later.
  firstBuyHand_.Install(HandTarget::AreasFirstBuy, [this] { return GetFirstItem(); });
}

void ShowMainWindow::OnPreOpen() {
  // Put at the hidden position before opening, so OnOpen can slide it in from there.
  slide_.Hide(root_.get());
  Refresh();
}

void ShowMainWindow::OnOpen() {
  // The tutorial message waits for the end of the slide, when the entries have reached their
  // place.
  slide_.In(root_.get(), game_object(), [] {
    if (BattleMgr::Instance().AtGuide(GuideStep::BuyFirstRoom))
      Send::SendMsg(SendType::SetGuide, {Arg(true)});
  });
}

void ShowMainWindow::OnClose() {
  // The base close runs only after the slide out, otherwise the window would go before the
  // movement is seen.
  slide_.Out(root_.get(), game_object(), [this] { BaseWindow::OnClose(); });
}

void ShowMainWindow::InitMsg() {
  RegisterHandlers(kHandlers, this);
  closeHook_.Add(btnClose_.get(), [this] { OnCloseClick(); });
}

void ShowMainWindow::ClearMsg() {
  UnregisterHandlers(kHandlers, this);
  closeHook_.Remove();
}

// An empty list means the entries are still to be made, so a call that found no template or parent
// is tried again next time. Once any entry exists, later calls only refresh and add no rooms.
void ShowMainWindow::Refresh() {
  if (areaList_.empty()) {
    engine::Transform* parent = areaRoot_.get();
    if (entryTemplate_ && parent != nullptr) {
      for (const auto& area : AreaMgr::Instance().areaInfoList()) {
        engine::GameObject* go = engine::instantiate(*entryTemplate_, parent);
        // A room whose entry could not be made is left out of the list.
        if (go == nullptr) continue;
        go->transform().set_local_position(engine::Vec3(0.f));
        areaList_.push_back(std::make_unique<AreaItem>(go, area.get()));
      }
    }
  } else {
    for (auto& item : areaList_) item->Refresh();
  }
  if (engine::GameObject* none = txtNone_.get()) none->set_active(CheckEnableCount() == 0);
}

int ShowMainWindow::CheckEnableCount() const {
  int n = 0;
  // Counts entries that report themselves enabled; at 0 Refresh shows the txtNone object.
  for (const auto& item : areaList_) n += item->CheckEnable() ? 1 : 0;
  return n;
}

void ShowMainWindow::RefreshArea(Payload) {
  Refresh();
  // Closes directly, without the tutorial check in OnCloseClick, since this follows an unlock and
  // not a click on the close button.
  WindowMgr::Instance().CloseWindow(kWindowName);
}

void ShowMainWindow::UpgradeRefreshArea() { Refresh(); }

void ShowMainWindow::OnCloseClick() {
  // The tutorial asks for the first room to be bought before this window may close.
  if (BattleMgr::Instance().GuideLocked(GuideLock::AreasClose)) {
    LogRefused("close the rooms window", "the tutorial asks to buy the first room first");
    return;
  }
  WindowMgr::Instance().CloseWindow(kWindowName);
}

// Gives null while there are no entries or the first has no button, so the caller must expect no
// target.
engine::Transform* ShowMainWindow::GetFirstItem() const {
  if (areaList_.empty() || areaList_.front()->GetBtnPoint() == nullptr) return nullptr;
  return &areaList_.front()->GetBtnPoint()->transform();
}

}  // namespace curio
