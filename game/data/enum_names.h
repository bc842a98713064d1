// Names of enumeration values, for save keys and for enumeration cells of the tables.
// An enumeration opts in by specialising EnumNames with its value names in value order
// (values 0, 1, 2, ...).
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace curio {

template <class E>
struct EnumNames;  // static constexpr std::array<std::string_view, N> names

// The value's name; "" for a value outside the list.
template <class E>
constexpr std::string_view EnumName(E value) {
  constexpr auto& names = EnumNames<E>::names;
  const auto i = static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
  return i < names.size() ? names[i] : std::string_view{};
}

// The value whose name equals text exactly (ignore_case: ASCII letters compared without case).
template <class E>
constexpr std::optional<E> EnumParse(std::string_view text, bool ignore_case = false) {
  constexpr auto& names = EnumNames<E>::names;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view n = names[i];
    if (n.size() != text.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < n.size() && same; ++k)
      same = ignore_case ? lower(n[k]) == lower(text[k]) : n[k] == text[k];
    if (same) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace curio
