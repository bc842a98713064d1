// Parsing of materials.
#include "engine/res/material.h"

#include "engine/res/json_values.h"

namespace engine {
namespace {

// Turns a JSON object into a Material, checking its shape, then its kind, then the optional
// fields. The first problem ends the reading, with its reason stored if the caller passed an error
// string. An absent optional field keeps the default, so only one that is present but malformed
// fails. Unknown fields are ignored.
bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool read_bool(const nlohmann::json& j, const char* key, bool& out, std::string* error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) return fail(error, std::string("field '") + key + "' must be true or false");
  out = it->get<bool>();
  return true;
}

}  // namespace

std::optional<Material> Material::from_json(std::string_view name, const nlohmann::json& json,
                                            std::string* error) {
  if (!json.is_object()) {
    fail(error, "a material must be a JSON object");
    return std::nullopt;
  }
  auto kind = json.find("kind");
  // The type test must precede get<std::string>(), which throws on a value that is not a string.
  if (kind == json.end() || !kind->is_string() || kind->get<std::string>() != "material") {
    fail(error, "not a material (needs \"kind\": \"material\")");
    return std::nullopt;
  }
  Material m;
  m.name = std::string(name);
  if (auto it = json.find("colour"); it != json.end()) {
    auto c = json_values::colour(*it);
    if (!c) {
      fail(error, "field 'colour' must be \"#RRGGBB[AA]\" or [r, g, b(, a)] in 0..1");
      return std::nullopt;
    }
    m.colour = *c;
  }
  // The || stops at the first bad field, so its message is not overwritten by a later one.
  if (!read_bool(json, "unlit", m.unlit, error) || !read_bool(json, "transparent", m.transparent, error)) {
    return std::nullopt;
  }
  return m;
}

}  // namespace engine
