/*
 * Ties component types to their type names, so it has to run before a template that uses one of
 * those names is instantiated.
 */
#include "game/scene/map_components.h"

#include "engine/scene/component_registry.h"
#include "game/scene/car_proxy.h"
#include "game/scene/map_square.h"
#include "game/scene/rotate_proxy.h"
#include "game/scene/time_rate.h"

namespace curio {

void RegisterMapWareComponents() {
  engine::ComponentRegistry::add<MapSquare>(MapSquare::kTypeName);
  engine::ComponentRegistry::add<CarProxy>(CarProxy::kTypeName);
  engine::ComponentRegistry::add<TimeRate>(TimeRate::kTypeName);
  engine::ComponentRegistry::add<RotateProxy>(RotateProxy::kTypeName);
}

}  // namespace curio
