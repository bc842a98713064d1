// Registration of the HUD layer's component types.
#include "game/ui/hud_components.h"

#include "engine/scene/component_registry.h"
#include "game/ui/fly_reward_window.h"
#include "game/ui/fx_coin_proxy.h"
#include "game/ui/line_window.h"
#include "game/ui/main_window.h"
#include "game/ui/rate_window.h"
#include "game/ui/repair_window.h"
#include "game/ui/search_window.h"
#include "game/ui/sell_window.h"
#include "game/ui/show_main_window.h"
#include "game/ui/show_room_window.h"

namespace curio {

// Each add pairs a C++ type with a string constant declared by that same class, so the key is
// never typed out here and a changed constant carries over by itself.
void RegisterHudComponents() {
  engine::ComponentRegistry::add<MainWindow>(MainWindow::kWindowName);
  engine::ComponentRegistry::add<SearchWindow>(SearchWindow::kWindowName);
  engine::ComponentRegistry::add<RepairWindow>(RepairWindow::kWindowName);
  // The coin is a plain component and not a window, so its key is kTypeName, the same string its
  // type_name() returns, where the entries around it use kWindowName.
  engine::ComponentRegistry::add<FxCoinProxy>(FxCoinProxy::kTypeName);
  engine::ComponentRegistry::add<LineWindow>(LineWindow::kWindowName);
  engine::ComponentRegistry::add<SellWindow>(SellWindow::kWindowName);
  engine::ComponentRegistry::add<FlyRewardWindow>(FlyRewardWindow::kWindowName);
  engine::ComponentRegistry::add<RateWindow>(RateWindow::kWindowName);
  engine::ComponentRegistry::add<ShowMainWindow>(ShowMainWindow::kWindowName);
  engine::ComponentRegistry::add<ShowRoomWindow>(ShowRoomWindow::kWindowName);
}

}  // namespace curio
