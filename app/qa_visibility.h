// Whether an object shows to a player, as a QA script's expect-visible means it: drawn by a
// camera that is on, its centre on the screen and not under UI that takes the pointer.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Camera;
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

// Helpers the tappable check shares.
// One object holds the other (or they are the same).
bool RelatedObjects(const engine::GameObject& a, const engine::GameObject& b);
// A see-through element of the target's own window that takes the pointer for it (a drag
// area over a list): a press there still reaches the window's target.
bool WindowsOwnCatcher(const engine::GameObject& hit, const engine::GameObject& target);
// The object's path from its root, for messages.
std::string ScenePath(const engine::GameObject& o);
// The camera in front of those that are on and draw a mesh of the object or a descendant.
const engine::Camera* CameraDrawingPart(const engine::Scene& scene, const engine::GameObject& o);

}  // namespace curio
