// Binary-to-decimal conversions. A magnitude scaled by a power of ten is
// computed exactly in 128-bit arithmetic on two 64-bit halves; significant
// digits come from that when they fit in 64 bits and otherwise from the
// standard library's correctly rounded conversion.
#include "io/decimal_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "runtime/wide_integer.h"

namespace zav {
namespace {

// "d.ddd...de-ddd" for max_count digits: 1 + 1 + 39 + 5 characters.
constexpr int kConversionTextSize = 48;

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, max_scaled_places + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= max_scaled_places; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1075;  // value = significand x 2^(biased - bias)

// A finite non-negative double as significand x 2^exponent, significand < 2^53.
struct binary_value {
  std::uint64_t significand;
  int exponent;
};

binary_value decompose(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased_exponent = static_cast<int>(bits >> kSignificandBits);
  const std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
  if (biased_exponent == 0) return {fraction_bits, 1 - kExponentBias};
  return {fraction_bits | (std::uint64_t{1} << kSignificandBits), biased_exponent - kExponentBias};
}

// floor(log2(magnitude)) for a positive magnitude.
int binary_order(const binary_value& value) {
  return value.exponent + static_cast<int>(std::bit_width(value.significand)) - 1;
}

int parse_exponent(const char* first, const char* last) {
  int exponent = 0;
  std::from_chars(first + (*first == '+' ? 1 : 0), last, exponent);
  return exponent;
}

decimal_digits zero_digits(int count) {
  decimal_digits result;
  result.count = count;
  result.exponent = 0;
  std::memset(result.digit, '0', static_cast<std::size_t>(count));
  return result;
}

// Through the standard library: scientific text "d.ddde+xx" (no point when
// count is 1).
decimal_digits converted_digits(double magnitude, int count) {
  char text[kConversionTextSize];
  const char* const end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1)
          .ptr;
  decimal_digits result;
  result.count = count;
  result.digit[0] = text[0];
  if (count > 1) std::memcpy(result.digit + 1, text + 2, static_cast<std::size_t>(count - 1));
  const char* const exponent_text = text + (count > 1 ? count + 1 : 1) + 1;  // past the 'e'
  // d.ddd x 10^x is 0.dddd x 10^(x+1).
  result.exponent = parse_exponent(exponent_text, end) + 1;
  return result;
}

// Through exact scaling: the digits are magnitude x 10^(count - exponent)
// rounded to an integer of `count` digits. Gives nothing where the scaling
// does not apply.
std::optional<decimal_digits> scaled_digits(double magnitude, int count) {
  if (count > max_scaled_places) return std::nullopt;
  const std::uint64_t lowest = kPowersOfTen[count - 1];
  const std::uint64_t limit = kPowersOfTen[count];
  // With b = floor(log2(magnitude)), (b x 78913) >> 18 is floor(b x log10(2))
  // for every b from -1074 to 1023, and 2^b <= magnitude < 2^(b+1), so the
  // exponent is this guess or one more.
  int exponent = ((binary_order(decompose(magnitude)) * 78913) >> 18) + 1;
  auto scaled = scale_by_power_of_ten(magnitude, count - exponent);
  if (scaled && scaled->integer_part >= limit) {
    ++exponent;
    scaled = scale_by_power_of_ten(magnitude, count - exponent);
  }
  if (!scaled) return std::nullopt;
  std::uint64_t rounded = scaled->integer_part;
  const bool round_up = scaled->fraction == fraction_size::above_half ||
                        (scaled->fraction == fraction_size::half && rounded % 2 == 1);
  if (round_up) ++rounded;
  if (rounded == limit) {
    rounded = lowest;
    ++exponent;
  }
  decimal_digits result;
  result.count = count;
  result.exponent = exponent;
  std::to_chars(result.digit, result.digit + count, rounded);
  return result;
}

}  // namespace

decimal_digits to_significant_digits(double magnitude, int count) {
  if (magnitude == 0) return zero_digits(count);
  if (const auto digits = scaled_digits(magnitude, count)) return *digits;
  return converted_digits(magnitude, count);
}

std::optional<scaled_magnitude> scale_by_power_of_ten(double magnitude, int places) {
  if (places < 0 || places > max_scaled_places) return std::nullopt;
  const binary_value value = decompose(magnitude);
  // The scaled value is below 2^(53 + exponent) x 2^scale_bits, which must
  // not pass 2^63.
  const std::uint64_t scale = kPowersOfTen[places];
  const int scale_bits = std::bit_width(scale);
  if (value.exponent + kSignificandBits + 1 + scale_bits > 63) return std::nullopt;

  // Below 2^53 x 2^60.
  const wide product = full_product(value.significand, scale);
  if (value.exponent >= 0) {
    return scaled_magnitude{shift_left(product, value.exponent).low, fraction_size::below_half};
  }
  const int shift = -value.exponent;
  // The product is below 2^113, so from this shift on all of it is a
  // fraction below one half.
  if (shift > 113) return scaled_magnitude{0, fraction_size::below_half};
  const wide half = shift_left({0, 1}, shift - 1);
  const wide remainder = low_bits(product, shift);
  const fraction_size fraction = remainder < half    ? fraction_size::below_half
                                 : remainder == half ? fraction_size::half
                                                     : fraction_size::above_half;
  return scaled_magnitude{shift_right(product, shift).low, fraction};
}

}  // namespace zav
