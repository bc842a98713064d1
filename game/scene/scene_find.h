// Child look-ups of the world's views: a missing child is a content error, logged once with
// the path and the part it was looked for under.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

// The child at path under root, or nullptr after logging "<root>: no child <path>".
engine::Transform* FindChildLogged(const engine::Transform& root, std::string_view path);
engine::GameObject* FindObjectLogged(const engine::Transform& root, std::string_view path);

}  // namespace curio
