// Iw editing into a 4-byte integer item. Blanks count for nothing; the
// magnitude is limited to 2147483647 for both signs.
#include <cstdint>
#include <limits>
#include <string_view>

#include "io/read_number.h"
#include "io/text_scan.h"

namespace zav {
namespace {

constexpr std::int32_t largest_magnitude = std::numeric_limits<std::int32_t>::max();

// Appends one digit to the magnitude, or reports false when the result
// would pass 2147483647. The test comes before the multiplication, so
// nothing ever overflows.
bool append_digit(std::int32_t& magnitude, int digit) {
  if (magnitude > largest_magnitude / 10 || magnitude * 10 > largest_magnitude - digit) {
    return false;
  }
  magnitude = magnitude * 10 + digit;
  return true;
}

}  // namespace

read_status read_integer_field(std::string_view field, std::int32_t& item) {
  skip_leading_spaces(field);
  if (field.empty()) {
    item = 0;
    return read_status::ok;
  }
  const bool negative = field.front() == '-';
  if (negative || field.front() == '+') {
    field.remove_prefix(1);
    if (field.empty()) return read_status::bad_integer;  // a sign that ends the field
  }
  std::int32_t magnitude = 0;
  for (const char c : field) {
    if (c == ' ') continue;
    if (!is_digit(c)) return read_status::bad_integer;
    if (!append_digit(magnitude, c - '0')) return read_status::integer_overflow;
  }
  item = negative ? -magnitude : magnitude;
  return read_status::ok;
}

}  // namespace zav
