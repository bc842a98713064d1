// Whether a player can tap an object, as a QA script's expect-tappable means it: a square of
// at least kQaMinTapPixels pointer pixels in which every press reaches the object, inside the
// screen's safe area and clear of the HUD. Pointer pixels are CSS pixels in the browser and
// window pixels natively (a DPR 1 screen), so one rule holds for every build.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace curio {

inline constexpr float kQaMinTapPixels = 44.f;  // a fingertip
inline constexpr float kQaSafeInset = 12.f;     // rounded corners and the phone's edges

// The largest square where a press lands on the object, in pointer pixels (y down).
struct TapSquare {
  float side = 0.f;
  engine::Vec2 centre{0.f, 0.f};
  engine::UiRect extent;  // the object's projected rect (its collider's, or its UI rect)
};

// A UI element's rect on the screen in pointer pixels (y down), through its canvas (and the
// canvas camera for world canvases). False when it cannot be placed on the screen.
bool UiPixelRect(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 screen,
                 engine::UiRect& out);

// Finds the largest square inside the safe area, outside every hud rect, in which a press
// reaches o: for UI the element's rect (or its UiCollider's) with no other pointer-taking UI
// on top; for a scene object its collider's projected rect, where the camera's ray hits it
// (or a descendant) first and no UI takes the press. False with the reason when there is none
// (the square found, if any, is in out).
bool LargestTapSquare(const engine::Scene& scene, const engine::GameObject& o, engine::Vec2 screen,
                      const std::vector<engine::UiRect>& hud, TapSquare& out, std::string& why);

}  // namespace curio
