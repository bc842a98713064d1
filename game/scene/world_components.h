// Registers the component types of the world scene that templates name.
#pragma once

namespace curio {

// GuideProxy, LightMgr, ShowTable (and the map/warehouse components through their own
// registration, see map_components.h when present).
void RegisterWorldComponents();

}  // namespace curio
