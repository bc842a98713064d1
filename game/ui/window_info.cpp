// Template fields of WindowInfo and the names of its enumerations.
#include "game/ui/window_info.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/scene/fields.h"

namespace curio {
namespace {

// Turns window template values into the typed settings of a WindowInfo. The load method passes
// each enumeration field through ReadEnum, which looks a name up with FromName or takes a number
// directly. Both routes treat an array index as the enumerator's value, so the two tables must
// keep the order and length of their enums.
constexpr std::array<std::string_view, 4> kWindowTypes{"Normal", "Modal", "Tips", "System"};
constexpr std::array<std::string_view, 6> kAnimTypes{"None",  "Position",      "Scale",
                                                     "Alpha", "ScaleAndAlpha", "Custom"};

// The match is exact and case-sensitive. For example, "Tips" sits at index 2 of kWindowTypes and
// so becomes WindowType::Tips.
template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// An enumeration field given by name or by number; anything else is reported and skipped.
template <class E, std::size_t N>
void ReadEnum(const engine::Fields& fields, std::string_view key,
              const std::array<std::string_view, N>& names, E& out) {
  const engine::TemplateValue v = fields.value(key);
  if (!v) return;
  std::optional<E> e;
  // A number must be unsigned and below N: 4 is accepted for an animation but refused for
  // windowType, which has four names. A refused value leaves out as it was.
  if (v.is_string())
    e = FromName<E>(names, v.get_string());
  else if (v.is_number_unsigned() && v.get_uint64() < N)
    e = static_cast<E>(v.get_uint64());
  if (e)
    out = *e;
  else
    fields.malformed(key, "a name or number of the enumeration");
}

}  // namespace

std::optional<WindowType> WindowTypeFromName(std::string_view name) {
  return FromName<WindowType>(kWindowTypes, name);
}
std::optional<OpenAnimType> OpenAnimTypeFromName(std::string_view name) {
  return FromName<OpenAnimType>(kAnimTypes, name);
}
std::string_view OpenAnimTypeName(OpenAnimType type) {
  const auto i = static_cast<std::size_t>(type);
  // A value outside the table gives an empty view instead of reading past its end.
  return i < kAnimTypes.size() ? kAnimTypes[i] : std::string_view{};
}

void WindowInfo::load(const engine::Fields& fields) {
  Component::load(fields);
  ReadEnum(fields, "windowType", kWindowTypes, windowType);
  ReadEnum(fields, "openAnimType", kAnimTypes, openAnimType);
  ReadEnum(fields, "closeAnimType", kAnimTypes, closeAnimType);
  fields.read("animTime", animTime);
  if (animTime < 0.f) {
    fields.malformed("animTime", "seconds >= 0");
    // A negative time becomes 0, not the member's default of 0.3.
    animTime = 0.f;
  }
  fields.read("closeOnEmpty", closeOnEmpty);
  fields.read("mask", mask);
  fields.read("defaultPos", defaultPos);
  fields.read("openPos", openPos);
  fields.read("group", group);
}

}  // namespace curio
