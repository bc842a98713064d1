// Typed reading of template component fields with error reports.
#include "engine/scene/fields.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/scene/layers.h"

namespace engine {

Fields::Fields(const nlohmann::json& json, std::string_view template_name, std::string_view object_path,
               std::string_view component_type)
    : json_(json),
      template_name_(template_name),
      object_path_(object_path),
      component_type_(component_type) {}

const nlohmann::json* Fields::get(std::string_view key) const {
  if (!json_.is_object()) return nullptr;
  auto it = json_.find(key);
  if (it == json_.end()) return nullptr;
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  return &*it;
}

bool Fields::has(std::string_view key) const { return json_.is_object() && json_.contains(key); }

void Fields::malformed(std::string_view key, std::string_view expected) const {
  Log::error(fmt::format("Template '{}': field '{}' of {} on '{}' is malformed ({} expected)", template_name_,
                         key, component_type_, object_path_, expected));
}

void Fields::error(std::string_view text) const {
  Log::error(
      fmt::format("Template '{}': {} on '{}': {}", template_name_, component_type_, object_path_, text));
}

bool Fields::read(std::string_view key, bool& out) const {
  const auto* j = get(key);
  if (!j) return false;
  if (!j->is_boolean()) {
    malformed(key, "true or false");
    return false;
  }
  out = j->get<bool>();
  return true;
}

bool Fields::read(std::string_view key, int& out) const {
  const auto* j = get(key);
  if (!j) return false;
  if (!j->is_number_integer() || j->get<long long>() < std::numeric_limits<int>::min() ||
      j->get<long long>() > std::numeric_limits<int>::max()) {
    malformed(key, "an integer");
    return false;
  }
  out = j->get<int>();
  return true;
}

bool Fields::read(std::string_view key, float& out) const {
  const auto* j = get(key);
  if (!j) return false;
  auto v = json_values::number(*j);
  if (!v) {
    malformed(key, "a number");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, std::string& out) const {
  const auto* j = get(key);
  if (!j) return false;
  if (!j->is_string()) {
    malformed(key, "a text");
    return false;
  }
  out = j->get<std::string>();
  return true;
}

bool Fields::read(std::string_view key, Vec2& out) const {
  const auto* j = get(key);
  if (!j) return false;
  auto v = json_values::vec2(*j);
  if (!v) {
    malformed(key, "[x, y]");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, Vec3& out) const {
  const auto* j = get(key);
  if (!j) return false;
  auto v = json_values::vec3(*j);
  if (!v) {
    malformed(key, "[x, y, z]");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, Vec4& out) const {
  const auto* j = get(key);
  if (!j) return false;
  auto v = json_values::vec4(*j);
  if (!v) {
    malformed(key, "[x, y, z, w]");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, std::vector<Vec2>& out) const {
  const auto* j = get(key);
  if (!j) return false;
  std::vector<Vec2> points;
  bool ok = j->is_array();
  if (ok) {
    for (const auto& p : *j) {
      auto v = json_values::vec2(p);
      if (!v) {
        ok = false;
        break;
      }
      points.push_back(*v);
    }
  }
  if (!ok) {
    malformed(key, "a list of [x, y]");
    return false;
  }
  out = std::move(points);
  return true;
}

bool Fields::read_colour(std::string_view key, Color& out) const {
  const auto* j = get(key);
  if (!j) return false;
  auto c = json_values::colour(*j);
  if (!c) {
    malformed(key, "\"#RRGGBB[AA]\" or [r, g, b(, a)] in 0..1");
    return false;
  }
  out = *c;
  return true;
}

bool Fields::read_layer_mask(std::string_view key, std::uint32_t& out) const {
  const auto* j = get(key);
  if (!j) return false;
  if (j->is_number_unsigned() && j->get<unsigned long long>() <= 0xFFFFFFFFull) {
    out = j->get<std::uint32_t>();
    return true;
  }
  if (j->is_array()) {
    std::uint32_t mask = 0;
    for (const auto& n : *j) {
      const int i = n.is_string() ? Layers::index(n.get<std::string>()) : -1;
      if (i < 0) {
        malformed(key, "a list of layer names");
        return false;
      }
      mask |= Layers::bit(i);
    }
    out = mask;
    return true;
  }
  malformed(key, "a list of layer names or a number");
  return false;
}

const nlohmann::json* Fields::raw(std::string_view key) const { return get(key); }

void Fields::report_unread() const {
  if (!json_.is_object()) return;
  for (const auto& [key, value] : json_.items()) {
    (void)value;
    if (key == "type") continue;
    if (std::find(read_.begin(), read_.end(), key) != read_.end()) continue;
    Log::warning(fmt::format("Template '{}': unknown field '{}' of {} on '{}'", template_name_, key,
                             component_type_, object_path_));
  }
}

}  // namespace engine
