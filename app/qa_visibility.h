// Whether an object shows to a player, as a QA script's expect-visible means it: drawn by a
// camera that is on, its centre on the screen and not under UI that takes the pointer.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace curio {

// The pixel (y down) a tap on the object aims at: a UI element's rect centre, else its
// collider's centre or its position, through the camera that draws its layer. False with the
// reason when it has none (no camera draws it, behind the camera).
bool AimPixel(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2& out, std::string& why);

// True when the object shows on a screen of screen_px pointer pixels; why says what hides it
// (or, when it shows, where).
bool ShowsToPlayer(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 screen_px,
                   std::string& why);

}  // namespace curio
