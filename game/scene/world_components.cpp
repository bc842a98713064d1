/*
 * Enters four component types in the engine's registry, each under the kTypeName its own class
 * declares, so the name and the class are kept together.
 */
#include "game/scene/world_components.h"

#include "engine/scene/component_registry.h"
#include "game/scene/guide_proxy.h"
#include "game/scene/light_mgr.h"
#include "game/scene/show_table.h"
#include "game/scene/visitor_proxy.h"

namespace curio {

void RegisterWorldComponents() {
  engine::ComponentRegistry::add<GuideProxy>(GuideProxy::kTypeName);
  engine::ComponentRegistry::add<LightMgr>(LightMgr::kTypeName);
  engine::ComponentRegistry::add<ShowTable>(ShowTable::kTypeName);
  engine::ComponentRegistry::add<VisitorProxy>(VisitorProxy::kTypeName);
}

}  // namespace curio
