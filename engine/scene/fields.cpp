// Typed reading of template component fields with error reports.
#include "engine/scene/fields.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/scene/layers.h"

namespace engine {

// Turns the members of a component's template object into typed values. Each reader fetches its
// member through get(), which records it as read, then checks the type and assigns out only on
// success; a failure is logged through malformed() and leaves out alone. report_unread() compares
// that record with the members present, so it belongs after the component's last read. The record
// is mutable and changes in const calls, so one Fields must not be read from two threads at once.
Fields::Fields(TemplateValue value, std::string_view template_name, std::string_view object_path,
               std::string_view component_type)
    : value_(value),
      template_name_(template_name),
      object_path_(object_path),
      component_type_(component_type) {}

// owned_ is declared before value_, so the tree exists when its root is taken, and it is kept for
// as long as this object.
Fields::Fields(const nlohmann::json& json, std::string_view template_name, std::string_view object_path,
               std::string_view component_type)
    : owned_(TemplateTree::from_json(json)),
      value_(owned_->root()),
      template_name_(template_name),
      object_path_(object_path),
      component_type_(component_type) {}

// Marks the member before its type is checked, so a malformed field is not reported as unknown
// too. An absent key gives an empty value and marks nothing.
TemplateValue Fields::get(std::string_view key) const {
  const std::size_t i = value_.find_index(key);
  if (i == TemplateValue::npos) return {};
  // Shifting a 64-bit value by 64 or more is undefined, so members from index 64 on go into a
  // list, each once.
  if (i < 64)
    read_mask_ |= std::uint64_t{1} << i;
  else if (!was_read(i))
    read_more_.push_back(i);
  return value_.at(i);
}

bool Fields::was_read(std::size_t member) const {
  if (member < 64) return (read_mask_ >> member) & 1u;
  return std::find(read_more_.begin(), read_more_.end(), member) != read_more_.end();
}

// Does not mark the field: one that is only tested here still shows up in report_unread().
bool Fields::has(std::string_view key) const { return value_.find_index(key) != TemplateValue::npos; }

void Fields::malformed(std::string_view key, std::string_view expected) const {
  Log::error(fmt::format("Template '{}': field '{}' of {} on '{}' is malformed ({} expected)", template_name_,
                         key, component_type_, object_path_, expected));
}

void Fields::error(std::string_view text) const {
  Log::error(
      fmt::format("Template '{}': {} on '{}': {}", template_name_, component_type_, object_path_, text));
}

bool Fields::read(std::string_view key, bool& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  if (!j.is_boolean()) {
    malformed(key, "true or false");
    return false;
  }
  out = j.get_bool();
  return true;
}

bool Fields::read(std::string_view key, int& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  // Unsigned values are compared as unsigned, because a huge one cast to a signed type first could
  // turn negative and pass. An unsigned 3000000000 is above 2147483647, so it is reported, not
  // wrapped.
  const bool fits = j.is_number_unsigned()
                        ? j.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : j.get_int64() >= std::numeric_limits<int>::min() &&
                              j.get_int64() <= std::numeric_limits<int>::max();
  if (!j.is_number_integer() || !fits) {
    malformed(key, "an integer");
    return false;
  }
  out = static_cast<int>(j.is_number_unsigned() ? static_cast<std::int64_t>(j.get_uint64()) : j.get_int64());
  return true;
}

bool Fields::read(std::string_view key, float& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  auto v = json_values::number(j);
  if (!v) {
    malformed(key, "a number");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, std::string& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  if (!j.is_string()) {
    malformed(key, "a text");
    return false;
  }
  out.assign(j.get_string());
  return true;
}

bool Fields::read(std::string_view key, Vec2& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  auto v = json_values::vec2(j);
  if (!v) {
    malformed(key, "[x, y]");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, Vec3& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  auto v = json_values::vec3(j);
  if (!v) {
    malformed(key, "[x, y, z]");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, Vec4& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  auto v = json_values::vec4(j);
  if (!v) {
    malformed(key, "[x, y, z, w]");
    return false;
  }
  out = *v;
  return true;
}

bool Fields::read(std::string_view key, std::vector<Vec2>& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  // Collected aside so that a bad third point leaves out as it was, not half replaced. An empty
  // list is well formed and empties out.
  std::vector<Vec2> points;
  bool ok = j.is_array();
  if (ok) {
    points.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto v = json_values::vec2(j.at(i));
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
  const TemplateValue j = get(key);
  if (!j) return false;
  auto c = json_values::colour(j);
  if (!c) {
    malformed(key, "\"#RRGGBB[AA]\" or [r, g, b(, a)] in 0..1");
    return false;
  }
  out = *c;
  return true;
}

bool Fields::read_layer_mask(std::string_view key, std::uint32_t& out) const {
  const TemplateValue j = get(key);
  if (!j) return false;
  // A number that is negative or needs more than 32 bits falls through to the error at the end.
  if (j.is_number_unsigned() && j.get_uint64() <= 0xFFFFFFFFull) {
    out = static_cast<std::uint32_t>(j.get_uint64());
    return true;
  }
  if (j.is_array()) {
    std::uint32_t mask = 0;
    for (std::size_t k = 0; k < j.size(); ++k) {
      const TemplateValue n = j.at(k);
      const int i = n.is_string() ? Layers::index(n.get_string()) : -1;
      // One unknown name or non-text element rejects the whole list, rather than giving a mask
      // that lacks a layer. An empty list is accepted as mask 0.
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

const nlohmann::json* Fields::raw(std::string_view key) const {
  const TemplateValue v = get(key);
  if (!v) return nullptr;
  // A deque leaves its elements in place when it grows at the end, so pointers returned earlier
  // stay valid while this object lives. Each call converts and stores another copy.
  return &raw_.emplace_back(v.to_json());
}

void Fields::report_unread() const {
  // A value that is not an object has no keys to name, so the loop ends at once.
  for (std::size_t i = 0; i < value_.size() && value_.is_object(); ++i) {
    const std::string_view key = value_.key_at(i);
    if (key == "type") continue;
    if (was_read(i)) continue;
    Log::warning(fmt::format("Template '{}': unknown field '{}' of {} on '{}'", template_name_, key,
                             component_type_, object_path_));
  }
}

}  // namespace engine
