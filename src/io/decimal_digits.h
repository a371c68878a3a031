#pragma once
// Binary-to-decimal conversions behind the real output editors.
#include <cstdint>
#include <optional>

namespace zav {

// Significant decimal digits of a non-negative finite value:
// value = 0.d1 d2 d3 ... x 10^exponent (exponent 0 for a zero value).
struct decimal_digits {
  static constexpr int max_count = 40;
  char digit[max_count];  // '0'..'9', most significant first
  int count;              // digits held in digit[0..count-1]
  int exponent;
};

// The first `count` significant digits of `magnitude` (finite, not
// negative), correctly rounded from its exact binary value with a value
// exactly halfway going to the even digit. 1 <= count <= max_count.
decimal_digits to_significant_digits(double magnitude, int count);

// The largest number of places for which round_scaled_half_away() works.
inline constexpr int max_scaled_places = 18;

// magnitude x 10^places rounded to an integer, a value exactly halfway going
// away from zero, computed exactly from the binary value. Gives nothing when
// places > max_scaled_places or when magnitude x 10^places may reach 2^63;
// whenever it gives a result, that result is at most 2^63.
std::optional<std::uint64_t> round_scaled_half_away(double magnitude, int places);

}  // namespace zav
