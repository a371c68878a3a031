#pragma once
// Binary-to-decimal conversions behind the real output editors.
#include <cstdint>
#include <optional>

namespace zav {

// A finite, non-negative double as significand x 2^exponent, significand
// below 2^53 (2^52 and above for a normal value).
struct binary_value {
  std::uint64_t significand;
  int exponent;
};
binary_value decompose(double magnitude);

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

// Where the fractional part of a scaled value lies against one half.
enum class fraction_size { below_half, half, above_half };

// magnitude x 10^places = integer_part + a fraction in [0, 1).
struct scaled_magnitude {
  std::uint64_t integer_part;
  fraction_size fraction;
};

// The largest number of places that scale_by_power_of_ten() takes.
inline constexpr int max_scaled_places = 18;

// magnitude (finite, not negative) x 10^places, exactly. Gives nothing when
// places is outside 0..max_scaled_places or when the scaled value may reach
// 2^63.
std::optional<scaled_magnitude> scale_by_power_of_ten(double magnitude, int places);

}  // namespace zav
