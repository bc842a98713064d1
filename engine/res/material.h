// Surface description shared by mesh renderers, loaded by name from "Materials/".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

// File format: { "kind": "material", "colour": "#RRGGBB[AA]" | [r, g, b(, a)],
//                "unlit": false, "transparent": false }
struct Material {
  std::string name;
  Color colour;
  bool unlit = false;        // ignores the scene light
  bool transparent = false;  // drawn after opaque surfaces, blended by colour alpha

  // Returns nothing (reason in *error) when json is not a material or a field is malformed.
  static std::optional<Material> from_json(std::string_view name, const nlohmann::json& json,
                                           std::string* error = nullptr);
};

}  // namespace engine
