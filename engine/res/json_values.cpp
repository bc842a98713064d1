// Parsing content JSON and reading engine value types out of it.
#include "engine/res/json_values.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace engine::json_values {
namespace {

// Both value types through one set of readers.
bool is_array(const nlohmann::json& j) { return j.is_array(); }
bool is_array(const TemplateValue& v) { return v.is_array(); }
std::size_t size_of(const nlohmann::json& j) { return j.size(); }
std::size_t size_of(const TemplateValue& v) { return v.size(); }
const nlohmann::json& item(const nlohmann::json& j, std::size_t i) { return j[i]; }
// Returns a value where the JSON overload returns a reference; number_of() takes either by const
// reference for the length of the call.
TemplateValue item(const TemplateValue& v, std::size_t i) { return v.at(i); }
// The view points into the string held by j, so it must not outlive j.
std::optional<std::string_view> text(const nlohmann::json& j) {
  if (!j.is_string()) return std::nullopt;
  return std::string_view(j.get_ref<const std::string&>());
}
std::optional<std::string_view> text(const TemplateValue& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get_string();
}
// is_number() covers integers as well as floating point, so 1 and 1.0 read alike.
std::optional<double> as_double(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  return j.get<double>();
}
std::optional<double> as_double(const TemplateValue& v) {
  if (!v.is_number()) return std::nullopt;
  return v.get_double();
}

template <class V>
std::optional<float> number_of(const V& j) {
  const std::optional<double> d = as_double(j);
  // Through double: a value beyond the float range (1e300) has no float to convert to.
  if (!d || !std::isfinite(*d) || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(*d);
}

// The length must match exactly: neither missing nor extra elements are tolerated. On failure out
// may be partly filled, so callers must drop it when this returns false.
template <int N, class V>
bool numbers(const V& j, float (&out)[N]) {
  if (!is_array(j) || size_of(j) != N) return false;
  for (int i = 0; i < N; ++i) {
    const std::optional<float> f = number_of(item(j, static_cast<std::size_t>(i)));
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}

// Accepts both letter cases; -1 marks any other character, which the caller tests before combining
// digits.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <class V>
std::optional<Vec2> vec2_of(const V& j) {
  float v[2];
  if (!numbers<2>(j, v)) return std::nullopt;
  return Vec2(v[0], v[1]);
}

template <class V>
std::optional<Vec3> vec3_of(const V& j) {
  float v[3];
  if (!numbers<3>(j, v)) return std::nullopt;
  return Vec3(v[0], v[1], v[2]);
}

template <class V>
std::optional<Vec4> vec4_of(const V& j) {
  float v[4];
  if (!numbers<4>(j, v)) return std::nullopt;
  return Vec4(v[0], v[1], v[2], v[3]);
}

// Text is tried first, then an array. A string that is not a well-formed colour fails at once and
// does not reach the array branch.
template <class V>
std::optional<Color> colour_of(const V& j) {
  if (const std::optional<std::string_view> t = text(j)) {
    const std::string_view s = *t;
    // The length is tested before s[0] is read, so an empty string is rejected first. Both
    // accepted lengths are odd, which guarantees that s[i + 1] exists in the loop below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha stays 1 when the text has only three pairs.
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    // i steps over digit pairs after the '#', k over components. For "#FF8000" the pairs at 1, 3
    // and 5 give 255, 128 and 0, so c becomes 1, about 0.502, 0 and the untouched alpha 1.
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      const int hi = hex_digit(s[i]);
      const int lo = hex_digit(s[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  // Anything that is not an array counts as length 0 and falls through to the empty result.
  const std::size_t n = is_array(j) ? size_of(j) : 0;
  if (n == 3 || n == 4) {
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i < n; ++i) {
      auto v = number_of(item(j, i));
      // Out of range components are refused, not clamped, so an array written in 0..255 such as
      // [255, 128, 0] yields nothing.
      if (!v || *v < 0.f || *v > 1.f) return std::nullopt;
      c[i] = *v;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  return std::nullopt;
}

}  // namespace

nlohmann::json parse(std::string_view text) {
  // The nullptr is the parser callback, unused here. With exceptions off, callers must test
  // is_discarded() before reading the result.
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

// These overloads are the only way in from outside; the templates stay local to this file, and
// both value types follow identical rules.
std::optional<float> number(const nlohmann::json& j) { return number_of(j); }
std::optional<Vec2> vec2(const nlohmann::json& j) { return vec2_of(j); }
std::optional<Vec3> vec3(const nlohmann::json& j) { return vec3_of(j); }
std::optional<Vec4> vec4(const nlohmann::json& j) { return vec4_of(j); }
std::optional<Color> colour(const nlohmann::json& j) { return colour_of(j); }

std::optional<float> number(const TemplateValue& v) { return number_of(v); }
std::optional<Vec2> vec2(const TemplateValue& v) { return vec2_of(v); }
std::optional<Vec3> vec3(const TemplateValue& v) { return vec3_of(v); }
std::optional<Vec4> vec4(const TemplateValue& v) { return vec4_of(v); }
std::optional<Color> colour(const TemplateValue& v) { return colour_of(v); }

}  // namespace engine::json_values
