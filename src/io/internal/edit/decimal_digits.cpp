// Binary-to-decimal conversions. A magnitude scaled by a power of ten is
// computed exactly in 128-bit arithmetic on two 64-bit halves; significant
// digits come from that when they fit in 64 bits and otherwise from every
// decimal digit of the value, found in exact integer arithmetic of 32-bit
// limbs (no table, and the same on 32-bit machines).
#include "io/internal/edit/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "runtime/wide_integer.h"

namespace zav {
namespace {

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, max_scaled_places + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= max_scaled_places; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1075;  // value = significand x 2^(biased - bias)

// floor(log2(magnitude)) for a positive magnitude.
int binary_order(const binary_value& value) {
  return value.exponent + static_cast<int>(std::bit_width(value.significand)) - 1;
}

decimal_digits zero_digits(int count) {
  decimal_digits result;
  result.count = count;
  result.exponent = 0;
  std::memset(result.digit, '0', static_cast<std::size_t>(count));
  return result;
}

// The bits of `product` from bit `shift` up, 1 <= shift <= 113, for a
// product below 2^113: they fit in 64 bits.
std::uint64_t integer_part_above(wide product, int shift) {
  if (shift >= 64) return product.high >> (shift - 64);
  return (product.high << (64 - shift)) | (product.low >> shift);
}

// The bits of `product` below bit `shift`, 1 <= shift <= 113, against one
// half: their top bit and whether any bit below it is set.
fraction_size fraction_below(wide product, int shift) {
  const int top = shift - 1;
  const bool top_in_high = top >= 64;
  const std::uint64_t word = top_in_high ? product.high : product.low;
  const std::uint64_t top_bit = std::uint64_t{1} << (top & 63);
  if ((word & top_bit) == 0) return fraction_size::below_half;
  const bool below_top_bit_set = (word & (top_bit - 1)) != 0 || (top_in_high && product.low != 0);
  return below_top_bit_set ? fraction_size::above_half : fraction_size::half;
}

// A non-negative integer of up to max_limbs 32-bit limbs, least
// significant first: room for the largest double, below 2^1024, and for a
// significand below 2^53 times 10^366, the most exact_digits scales by.
class limb_integer {
 public:
  static constexpr int max_limbs = 48;

  explicit limb_integer(std::uint64_t value) {
    for (; value != 0; value >>= 32) limb_[size_++] = static_cast<std::uint32_t>(value);
  }
  bool is_zero() const { return size_ == 0; }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int index = 0; index < size_; ++index) {
      carry += std::uint64_t{limb_[index]} * factor;
      limb_[index] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limb_[size_++] = static_cast<std::uint32_t>(carry);
  }
  void shift_left(int bits) {
    for (; bits >= 31; bits -= 31) multiply(std::uint32_t{1} << 31);
    if (bits > 0) multiply(std::uint32_t{1} << bits);
  }
  // Divides in place by 2^bits, dropping the remainder; gives whether it
  // was not zero.
  bool shift_right(int bits) {
    const int words = bits / 32;
    const int rest = bits % 32;
    bool dropped = false;
    for (int index = 0; index < words && index < size_; ++index) dropped |= limb_[index] != 0;
    if (words >= size_) {
      size_ = 0;
      return dropped;
    }
    dropped |= (limb_[words] & ((std::uint32_t{1} << rest) - 1)) != 0;
    for (int index = 0; index + words < size_; ++index) {
      const int from = index + words;
      std::uint64_t pair = limb_[from];
      if (from + 1 < size_) pair |= std::uint64_t{limb_[from + 1]} << 32;
      limb_[index] = static_cast<std::uint32_t>(pair >> rest);
    }
    size_ -= words;
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
    return dropped;
  }
  // Divides in place by 10^9 and gives the remainder. The divisor is a
  // constant, which the compiler divides by with a multiplication.
  std::uint32_t divide_by_billion() {
    constexpr std::uint64_t divisor = 1'000'000'000;
    std::uint64_t rest = 0;
    for (int index = size_ - 1; index >= 0; --index) {
      rest = (rest << 32) | limb_[index];
      limb_[index] = static_cast<std::uint32_t>(rest / divisor);
      rest %= divisor;
    }
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
    return static_cast<std::uint32_t>(rest);
  }

 private:
  std::uint32_t limb_[max_limbs];
  int size_ = 0;
};

// Every decimal digit of a positive integer, most significant first: the
// remainders of divisions by 10^9, nine digits each. Gives the count.
int all_decimal_digits(limb_integer value, char* text) {
  constexpr int chunk_digits = 9;
  constexpr int max_chunks = 35;  // 10^315 is above 2^1025
  std::uint32_t chunks[max_chunks];
  int count = 0;
  while (!value.is_zero()) chunks[count++] = value.divide_by_billion();
  char* at = std::to_chars(text, text + chunk_digits, chunks[count - 1]).ptr;
  for (int index = count - 2; index >= 0; --index) {
    std::uint32_t chunk = chunks[index];
    for (int place = chunk_digits - 1; place >= 0; --place) {
      at[place] = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
    at += chunk_digits;
  }
  return static_cast<int>(at - text);
}

// Rounds `digits`, of which `total` are known, to their first `count`, with
// the value exactly halfway going to the even digit. Gives true when the
// digits rounded up to a power of ten, now "1000...".
bool round_to_count(char* digits, int total, int count) {
  if (total <= count) return false;
  const char first_dropped = digits[count];
  bool above_half = first_dropped > '5';
  if (first_dropped == '5') {
    for (int index = count + 1; index < total && !above_half; ++index) {
      above_half = digits[index] != '0';
    }
  }
  const bool halfway = first_dropped == '5' && !above_half;
  if (!above_half && !(halfway && (digits[count - 1] - '0') % 2 == 1)) return false;
  for (int index = count - 1; index >= 0; --index) {
    if (digits[index] != '9') {
      ++digits[index];
      return false;
    }
    digits[index] = '0';
  }
  digits[0] = '1';
  return true;
}

// Through exact integer arithmetic. A value significand x 2^exponent with
// the exponent not negative is an integer, all of whose digits are found.
// Otherwise it is scaled by a power of ten, 10^k, that gives its integer
// part more digits than asked for, and shifted right by -exponent: the
// digits of that integer part, followed by a nonzero digit when the shift
// dropped any bit, decide the rounding exactly. (Finding every digit of the
// integer significand x 5^-exponent would cost some thousand divisions for
// the smallest values.)
decimal_digits exact_digits(double magnitude, int count) {
  const binary_value value = decompose(magnitude);
  limb_integer integer(value.significand);
  int decimal_shift = 0;
  bool dropped = false;
  if (value.exponent >= 0) {
    integer.shift_left(value.exponent);
  } else {
    // magnitude >= 2^order, and floor(-order x log10(2)) + 1 powers of ten
    // bring 2^order to 1 or more; count + 2 more give count + 2 digits.
    const int order = binary_order(value);
    decimal_shift = count + 2 + (order < 0 ? ((-order * 78913) >> 18) + 1 : 0);
    int left = decimal_shift;
    for (; left >= 9; left -= 9) integer.multiply(1'000'000'000);
    std::uint32_t rest = 1;
    for (; left > 0; --left) rest *= 10;
    integer.multiply(rest);
    dropped = integer.shift_right(-value.exponent);
  }
  char text[320];
  int total = all_decimal_digits(integer, text);
  decimal_digits result;
  result.count = count;
  result.exponent = total - decimal_shift;
  if (dropped) text[total++] = '1';
  if (round_to_count(text, total, count)) ++result.exponent;
  const int kept = std::min(total, count);
  std::memcpy(result.digit, text, static_cast<std::size_t>(kept));
  std::memset(result.digit + kept, '0', static_cast<std::size_t>(count - kept));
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

binary_value decompose(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased_exponent = static_cast<int>(bits >> kSignificandBits);
  const std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
  if (biased_exponent == 0) return {fraction_bits, 1 - kExponentBias};
  return {fraction_bits | (std::uint64_t{1} << kSignificandBits), biased_exponent - kExponentBias};
}

decimal_digits to_significant_digits(double magnitude, int count) {
  if (magnitude == 0) return zero_digits(count);
  if (const auto digits = scaled_digits(magnitude, count)) return *digits;
  return exact_digits(magnitude, count);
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
  return scaled_magnitude{integer_part_above(product, shift), fraction_below(product, shift)};
}

}  // namespace zav
