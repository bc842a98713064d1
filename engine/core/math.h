// Vector types of the engine (GLM). World space: y up, x right, z forward (left-handed).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
