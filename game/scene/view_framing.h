// The map's and the sell counter's framing for the screen shape: from the mode's camera point,
// the main camera slides and widens (the sell counter's may also narrow) until what the player acts on in
// that mode is whole on the screen and clear of the HUD and of the mode's window.
#pragma once

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace curio {

// The squares a player can act on now (open ones, those whose grade is reached, and the next
// one to aim for), each with its buttons. False (logged) when the map has no squares.
bool FrameMap(engine::Camera& main, const engine::Transform& point);

// The shop's sign between the HUD and the sell window's board, the counter's controls between
// the board and the list of junk. False (logged) when the counter lacks its sign or controls.
bool FrameSell(engine::Camera& main, const engine::Transform& point);

}  // namespace curio
