// Floating-point numbers to and from text without the C locale: the shortest text that reads
// back to the same value ("0.1", "40.5", "1e+16"), and strict parsing of a whole text. The web
// toolchain's library lacks the floating-point std::to_chars / from_chars, so they live here.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string float_to_text(double v);
std::string float_to_text(float v);

enum class FloatParse { Ok, Format, Range };
// The whole text must be a number in C syntax ("-1.5e3"; no blanks, no "inf"/"nan"). Range:
// it overflows (out is ±huge) or underflows (out is the nearest tiny value or 0).
FloatParse text_to_double(std::string_view text, double& out);

namespace detail {
// The formatting used where std::to_chars has no floating-point overloads (tested everywhere).
std::string float_to_text_printf(double v);
std::string float_to_text_printf(float v);
}  // namespace detail

}  // namespace engine
