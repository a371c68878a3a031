// Binary-to-decimal conversions: significant digits through the standard
// library's correctly rounded conversion, and an exact scaled rounding on
// 128-bit integers.
#include "io/decimal_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace zav {
namespace {

// "d.ddd...de-ddd" for max_count digits: 1 + 1 + 39 + 5 characters.
constexpr int kConversionTextSize = 48;

int parse_exponent(const char* first, const char* last) {
  int exponent = 0;
  std::from_chars(first + (*first == '+' ? 1 : 0), last, exponent);
  return exponent;
}

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, max_scaled_places + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= max_scaled_places; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1075;  // value = significand x 2^(biased - bias)
constexpr int kSubnormalExponent = 1 - kExponentBias;

}  // namespace

decimal_digits to_significant_digits(double magnitude, int count) {
  decimal_digits result;
  result.count = count;
  if (magnitude == 0) {
    std::memset(result.digit, '0', static_cast<std::size_t>(count));
    result.exponent = 0;
    return result;
  }
  // Scientific text "d.ddde+xx" (no point when count is 1).
  char text[kConversionTextSize];
  const char* const end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1).ptr;
  result.digit[0] = text[0];
  if (count > 1) std::memcpy(result.digit + 1, text + 2, static_cast<std::size_t>(count - 1));
  const char* const exponent_text = text + (count > 1 ? count + 1 : 1) + 1;  // past the 'e'
  // d.ddd x 10^x is 0.dddd x 10^(x+1).
  result.exponent = parse_exponent(exponent_text, end) + 1;
  return result;
}

std::optional<std::uint64_t> round_scaled_half_away(double magnitude, int places) {
  if (places > max_scaled_places) return std::nullopt;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased_exponent = static_cast<int>(bits >> kSignificandBits) & 0x7FF;
  std::uint64_t significand = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
  int binary_exponent = kSubnormalExponent;
  if (biased_exponent != 0) {
    significand |= std::uint64_t{1} << kSignificandBits;
    binary_exponent = biased_exponent - kExponentBias;
  }
  // magnitude = significand x 2^binary_exponent with significand < 2^53, and
  // 10^places < 2^scale_bits, so the scaled value is below
  // 2^(53 + binary_exponent + scale_bits), which must not pass 2^63.
  const std::uint64_t scale = kPowersOfTen[places];
  const int scale_bits = std::bit_width(scale);
  if (binary_exponent + kSignificandBits + 1 + scale_bits > 63) return std::nullopt;

  // Below 2^53 x 2^60.
  const unsigned __int128 product = static_cast<unsigned __int128>(significand) * scale;
  if (binary_exponent >= 0) return static_cast<std::uint64_t>(product << binary_exponent);
  const int shift = -binary_exponent;
  // The product is below 2^113, so from this shift on it is less than half a
  // unit of the result.
  if (shift > 113) return 0;
  const auto truncated = static_cast<std::uint64_t>(product >> shift);
  const bool half_or_more = ((product >> (shift - 1)) & 1) != 0;
  return truncated + (half_or_more ? 1 : 0);
}

}  // namespace zav
