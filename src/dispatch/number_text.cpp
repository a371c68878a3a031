/*
 * Turns doubles into text with std::to_chars, whose output does not depend on the locale. A number
 * that is not finite gives an empty string, which callers must be ready for.
 */
#include "dispatch/number_text.h"

#include <charconv>
#include <cmath>

namespace zav {

namespace {

template <class... Format>
std::string text_of(double number, Format... format) {
  if (!std::isfinite(number)) return {};
  char digits[400];  // the widest fixed form of a double
  auto result = std::to_chars(digits, digits + sizeof digits, number, format...);
  return std::string(digits, result.ptr);
}

}  // namespace

// With no format given, std::to_chars writes the fewest digits that read back as the same double:
// 0.1 gives "0.1".
std::string shortest_text(double number) { return text_of(number); }

std::string decimal_text(double number, int decimals) {
  return text_of(number, std::chars_format::fixed, decimals);
}

}  // namespace zav
