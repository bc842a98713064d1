// Parsing content JSON and reading engine value types (vectors, colours) out of it, shared by
// the resource formats.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/res/template_value.h"

namespace engine::json_values {

// Content JSON text; `//` and `/* */` comments are skipped (a generated file starts with one that
// names its generator). A malformed text gives a discarded value (`is_discarded()`), no throw.
nlohmann::json parse(std::string_view text);

// Arrays of exactly N finite numbers.
std::optional<Vec2> vec2(const nlohmann::json& j);
std::optional<Vec3> vec3(const nlohmann::json& j);
std::optional<Vec4> vec4(const nlohmann::json& j);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components in 0..1.
std::optional<Color> colour(const nlohmann::json& j);
// A finite number (integers accepted).
std::optional<float> number(const nlohmann::json& j);

// The same readings of a template's values.
std::optional<Vec2> vec2(const TemplateValue& v);
std::optional<Vec3> vec3(const TemplateValue& v);
std::optional<Vec4> vec4(const TemplateValue& v);
std::optional<Color> colour(const TemplateValue& v);
std::optional<float> number(const TemplateValue& v);

}  // namespace engine::json_values
