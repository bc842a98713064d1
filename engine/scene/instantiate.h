// Builds scene objects from a template (see engine/res/template.h for the node format).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/res/template.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Builds the template's tree under parent (keeping the template's local values; nullptr: a
// scene root) in the current scene and returns its root. Components get their fields, then
// every component of the new tree is awakened in hierarchy order. An unknown component type, a
// malformed field or value, or an unknown material logs an error naming the template and is
// skipped; the rest is built.
GameObject* instantiate(const Template& t, Transform* parent = nullptr);
GameObject* instantiate(Scene& scene, const Template& t, Transform* parent = nullptr);
// The same, then places the root at a world position and rotation (effects spawned at a point).
GameObject* instantiate(const Template& t, const Vec3& world_position, const Quat& world_rotation,
                        Transform* parent = nullptr);

// A large template in two goes: the tree without the root's children of these names (nothing
// of them is built), then each of them when wanted, under the built root, at its place among the
// siblings, and awakened as the whole would have been.
GameObject* instantiate_without(Scene& scene, const Template& t, const std::vector<std::string>& left_out);
// nullptr (logged) when the root has no child of that name.
GameObject* instantiate_part(Scene& scene, const Template& t, std::string_view child, Transform& root);

}  // namespace engine
