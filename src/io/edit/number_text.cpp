#include "io/edit/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "io/edit/decimal_digits.h"
#include "io/edit/read_number.h"
#include "runtime/wide_integer.h"

namespace zav {

namespace {

// Every double reads back from 17 significant digits.
constexpr int max_needed_digits = 17;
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

// 5^0 to 5^27, the powers of five below 2^63.
constexpr auto powers_of_five = [] {
  std::array<std::uint64_t, 28> powers{};
  powers[0] = 1;
  for (std::size_t index = 1; index < powers.size(); ++index) powers[index] = powers[index - 1] * 5;
  return powers;
}();
constexpr int largest_power_of_five = 27;

// factor x 5^five x 2^two as a whole number, when it fits in 128 bits;
// 0 <= five <= 27, two >= 0.
std::optional<wide> whole_number(std::uint64_t factor, int five, int two) {
  wide product = full_product(factor, powers_of_five[static_cast<std::size_t>(five)]);
  if (two >= 128 || leading_zeros(product) < two) return std::nullopt;
  return shift_left(product, two);
}

// The reals that read back to a double (finite, above zero): those between
// the midpoints to its neighbours, lower x 2^exponent and upper x 2^exponent,
// and the midpoints themselves when its significand is even, since a value
// halfway goes to the even one.
struct reading_interval {
  std::uint64_t lower;
  std::uint64_t upper;
  int exponent;
  bool ends_included;
};

reading_interval interval_reading_back_to(double magnitude) {
  const binary_value value = decompose(magnitude);
  // In units of 2^(exponent - 2): 4M - 2 and 4M + 2, or 4M - 1 below a
  // power of two (not the smallest normal), whose lower neighbour is half as
  // far.
  const bool closer_below =
      value.significand == std::uint64_t{1} << 52 && value.exponent > decompose(0.0).exponent;
  return {4 * value.significand - (closer_below ? 1 : 2), 4 * value.significand + 2,
          value.exponent - 2, value.significand % 2 == 0};
}

// Whether the decimal value of `digits` lies in `interval`. The decimal
// d x 10^k = d x 5^k x 2^k and a midpoint X x 2^e are compared as whole
// numbers of at most 128 bits, each power on the side where it is positive;
// nothing when they do not fit.
std::optional<bool> lies_within(const decimal_digits& digits, const reading_interval& interval) {
  if (digits.count > 19) return std::nullopt;  // d would not fit in 64 bits
  std::uint64_t d = 0;
  for (int index = 0; index < digits.count; ++index) {
    d = d * 10 + static_cast<std::uint64_t>(digits.digit[index] - '0');
  }
  const int k = digits.exponent - digits.count;
  if (k > largest_power_of_five || -k > largest_power_of_five) return std::nullopt;
  const int twos = k - interval.exponent;
  std::optional<wide> value = whole_number(d, std::max(k, 0), std::max(twos, 0));
  std::optional<wide> below = whole_number(interval.lower, std::max(-k, 0), std::max(-twos, 0));
  std::optional<wide> above = whole_number(interval.upper, std::max(-k, 0), std::max(-twos, 0));
  if (!value || !below || !above) return std::nullopt;
  if (interval.ends_included) return *below <= *value && *value <= *above;
  return *below < *value && *value < *above;
}

// Whether `digits` read back, as the engine reads a real, to `magnitude`,
// whose reading interval is `interval`.
bool reads_back(const decimal_digits& digits, double magnitude, const reading_interval& interval) {
  if (std::optional<bool> exact = lies_within(digits, interval)) return *exact;
  double value = 0.0;
  return read_real_field(scientific_form(digits), 0, value) == read_status::ok &&
         value == magnitude;
}

// The fewest significant digits, correctly rounded, that read back: a
// binary search over the count, since more digits, correctly rounded, come
// at least as close to the value.
decimal_digits shortest_digits(double magnitude) {
  const reading_interval interval = interval_reading_back_to(magnitude);
  int fewest = 1, most = max_needed_digits;
  while (fewest < most) {
    int count = (fewest + most) / 2;
    if (reads_back(to_significant_digits(magnitude, count), magnitude, interval)) {
      most = count;
    } else {
      fewest = count + 1;
    }
  }
  return to_significant_digits(magnitude, most);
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
