// Parsing content JSON and reading engine value types out of it.
#include "engine/res/json_values.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace engine::json_values {
namespace {

template <int N>
bool numbers(const nlohmann::json& j, float (&out)[N]) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    const auto& v = j[static_cast<std::size_t>(i)];
    const std::optional<float> f = number(v);
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

nlohmann::json parse(std::string_view text) {
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

std::optional<float> number(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  // Through double: a value beyond the float range (1e300) has no float to convert to.
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(d);
}

std::optional<Vec2> vec2(const nlohmann::json& j) {
  float v[2];
  if (!numbers<2>(j, v)) return std::nullopt;
  return Vec2(v[0], v[1]);
}

std::optional<Vec3> vec3(const nlohmann::json& j) {
  float v[3];
  if (!numbers<3>(j, v)) return std::nullopt;
  return Vec3(v[0], v[1], v[2]);
}

std::optional<Vec4> vec4(const nlohmann::json& j) {
  float v[4];
  if (!numbers<4>(j, v)) return std::nullopt;
  return Vec4(v[0], v[1], v[2], v[3]);
}

std::optional<Color> colour(const nlohmann::json& j) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      const int hi = hex_digit(s[i]);
      const int lo = hex_digit(s[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto v = number(j[i]);
      if (!v || *v < 0.f || *v > 1.f) return std::nullopt;
      c[i] = *v;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  return std::nullopt;
}

}  // namespace engine::json_values
