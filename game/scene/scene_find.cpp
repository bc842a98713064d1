/*
 * Wraps Transform::find so that a failed look-up leaves a log entry; the result can still be null,
 * and callers must test it.
 */
#include "game/scene/scene_find.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace curio {

engine::Transform* FindChildLogged(const engine::Transform& root, std::string_view path) {
  engine::Transform* t = root.find(path);
  if (t == nullptr) engine::Log::error(root.game_object().name() + ": no child " + std::string(path));
  return t;
}

engine::GameObject* FindObjectLogged(const engine::Transform& root, std::string_view path) {
  // A missing child is already logged here.
  engine::Transform* t = FindChildLogged(root, path);
  return t ? &t->game_object() : nullptr;
}

}  // namespace curio
