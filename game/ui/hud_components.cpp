// Registration of the HUD layer's component types.
#include "game/ui/hud_components.h"

#include "engine/scene/component_registry.h"
#include "game/ui/fx_coin_proxy.h"
#include "game/ui/main_window.h"
#include "game/ui/repair_window.h"
#include "game/ui/search_window.h"

namespace curio {

void RegisterHudComponents() {
  engine::ComponentRegistry::add<MainWindow>(MainWindow::kWindowName);
  engine::ComponentRegistry::add<SearchWindow>(SearchWindow::kWindowName);
  engine::ComponentRegistry::add<RepairWindow>(RepairWindow::kWindowName);
  engine::ComponentRegistry::add<FxCoinProxy>(FxCoinProxy::kTypeName);
}

}  // namespace curio
