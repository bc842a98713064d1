// Template names of the frame's scene components.
#include "game/frame/frame_components.h"

#include "engine/scene/component_registry.h"
#include "game/frame/co_delegator.h"

namespace curio {

void RegisterFrameComponents() { engine::ComponentRegistry::add<CoDelegator>(CoDelegator::kTypeName); }

}  // namespace curio
