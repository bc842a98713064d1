// What the UI event system tells pointer handlers.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

enum class PointerEventType : std::uint8_t { Down, Up, Click, BeginDrag, Drag, EndDrag };

struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  Vec2 position{0.f, 0.f};        // pointer pixels now (y down from the top-left)
  Vec2 press_position{0.f, 0.f};  // pointer pixels at the press
  Vec2 delta{0.f, 0.f};           // pixels moved since the previous event of this press
  GameObject* pressed = nullptr;  // object the press went to (the raycast hit)
  GameObject* current = nullptr;  // object under the pointer now (topmost raycast target)
  bool dragging = false;
};

}  // namespace engine
