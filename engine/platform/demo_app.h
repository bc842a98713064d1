// The renderer's test scene (./play --demo, the browser test): a lit mesh of every primitive,
// an extruded polygon, world text, particles and a button that recolours the centre piece.
#pragma once

#include <memory>

#include "engine/core/app.h"

namespace engine {

// Names the tests look for: the button object "DemoCanvas/Button", the recoloured mesh
// "Demo/Centre". Each click logs "Demo: button clicked <n>".
std::unique_ptr<App> make_demo_app();

}  // namespace engine
