#include "io/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "io/internal/edit/decimal_digits.h"

namespace zav {

namespace {

// Fixed decimals are written for magnitudes below this; larger values take
// the shortest form, which stays short whatever the magnitude.
constexpr double largest_fixed = 1e12;

// Texts are built by appending only: GCC 12 at -O3 warns falsely about
// copies that overlap when a text is put in front of another.
void append_digits(std::string& text, const decimal_digits& digits, int first, int last) {
  for (int index = first; index < last; ++index) {
    text += index < digits.count ? digits.digit[index] : '0';
  }
}

// 0.d1d2... x 10^exponent written without an exponent.
std::string fixed_form(const decimal_digits& digits) {
  int exponent = digits.exponent;
  std::string text;
  if (exponent <= 0) {
    text.append("0.");
    text.append(static_cast<std::size_t>(-exponent), '0');
    append_digits(text, digits, 0, digits.count);
  } else if (exponent >= digits.count) {
    append_digits(text, digits, 0, exponent);
  } else {
    append_digits(text, digits, 0, exponent);
    text += '.';
    append_digits(text, digits, exponent, digits.count);
  }
  return text;
}

// d1.d2... e±XX, the exponent with its sign and at least two digits.
std::string scientific_form(const decimal_digits& digits) {
  std::string text;
  append_digits(text, digits, 0, 1);
  if (digits.count > 1) {
    text += '.';
    append_digits(text, digits, 1, digits.count);
  }
  int exponent = digits.exponent - 1;
  text.append(exponent < 0 ? "e-" : "e+");
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) text += '0';
  text.append(power);
  return text;
}

// The shortest digits that read back to `magnitude` (finite, above zero),
// from the standard library's conversion: the fewest significant digits
// whose value reads back, and of those the nearest to the value.
decimal_digits shortest_digits(double magnitude) {
  // d[.ddd]e±XX: at most 17 digits, a point and an exponent of 3 digits.
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
  decimal_digits digits{};
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at != '.') digits.digit[digits.count++] = *at;
  }
  ++at;  // the sign of the exponent
  const bool negative = *at++ == '-';
  int power = 0;
  std::from_chars(at, end, power);
  // d.ddd x 10^power = 0.dddd x 10^(power + 1)
  digits.exponent = (negative ? -power : power) + 1;
  return digits;
}

// Trailing zeros carry nothing once the digits are fixed.
void drop_trailing_zeros(decimal_digits& digits) {
  while (digits.count > 1 && digits.digit[digits.count - 1] == '0') --digits.count;
}

// `number` with the sign and the digits that `digits_of` gives its
// magnitude, in the shorter of the fixed and the exponent forms; empty for
// a value that is not finite.
template <class digits_function>
std::string number_in_digits(double number, digits_function digits_of) {
  if (!std::isfinite(number)) return {};
  std::string text = std::signbit(number) ? "-" : "";
  double magnitude = std::fabs(number);
  if (magnitude == 0.0) return text.append("0");
  decimal_digits digits = digits_of(magnitude);
  drop_trailing_zeros(digits);
  std::string fixed = fixed_form(digits);
  std::string scientific = scientific_form(digits);
  return text.append(scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace

std::string shortest_text(double number) { return number_in_digits(number, shortest_digits); }

std::string significant_text(double number, int count) {
  return number_in_digits(
      number, [count](double magnitude) { return to_significant_digits(magnitude, count); });
}

std::string decimal_text(double number, int decimals) {
  if (!std::isfinite(number)) return {};
  double magnitude = std::fabs(number);
  if (magnitude >= largest_fixed) return shortest_text(number);
  // Rounded once, at the last decimal, from the exact binary value.
  std::optional<scaled_magnitude> scaled = scale_by_power_of_ten(magnitude, decimals);
  if (!scaled) return shortest_text(number);
  std::uint64_t units = scaled->integer_part;
  bool odd = units % 2 == 1;
  if (scaled->fraction == fraction_size::above_half ||
      (scaled->fraction == fraction_size::half && odd)) {
    ++units;
  }
  // All the digits, with zeros in front so that one stands before the point.
  auto places = static_cast<std::size_t>(decimals);
  std::string digits = std::to_string(units);
  std::string text = std::signbit(number) ? "-" : "";
  std::size_t leading_zeros = digits.size() <= places ? places + 1 - digits.size() : 0;
  std::size_t integer_digits = digits.size() + leading_zeros - places;
  for (std::size_t index = 0; index < digits.size() + leading_zeros; ++index) {
    if (index == integer_digits) text += '.';
    text += index < leading_zeros ? '0' : digits[index - leading_zeros];
  }
  return text;
}

}  // namespace zav
