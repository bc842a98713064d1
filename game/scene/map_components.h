// Registers the map, warehouse and car component types that templates name.
#pragma once

namespace curio {

// MapSquare, CarProxy, TimeRate, RotateProxy.
void RegisterMapWareComponents();

}  // namespace curio
