// Registers the frame's scene component types with the template registry.
#pragma once

namespace curio {

// "CoDelegator". Call once at start-up, before templates naming them are built.
void RegisterFrameComponents();

}  // namespace curio
