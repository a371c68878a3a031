#include "runtime/extended.h"

#include <bit>

#include "runtime/wide_integer.h"

namespace zav {

namespace {

constexpr std::uint16_t sign_bit = 0x8000;
constexpr std::uint16_t exponent_mask = 0x7FFF;
constexpr int bias = 16383;
constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;

// A finite nonzero value before rounding:
// (-1)^negative * significand * 2^(exponent - 127), bit 127 of significand set.
struct exact_value {
  bool negative;
  int exponent;
  wide significand;
};

// A binary format: significand bits and the exponent range of normal numbers.
struct binary_format {
  int precision;
  int min_exponent;
  int max_exponent;
};

constexpr binary_format extended_format{64, -16382, 16383};
constexpr binary_format double_format{53, -1022, 1023};
constexpr binary_format float_format{24, -126, 127};

// A value rounded to a format: infinite, or
// (-1)^negative * significand * 2^(exponent - precision + 1), where a
// significand below 2^(precision-1) is a subnormal (exponent is then the
// smallest normal exponent) and 0 is a zero.
struct rounded_value {
  bool negative;
  bool infinite;
  int exponent;
  std::uint64_t significand;
};

// Rounds to nearest, ties to even, keeping fewer bits below the normal range.
template <binary_format format>
rounded_value round_to(const exact_value& value) {
  const int exponent = value.exponent < format.min_exponent ? format.min_exponent : value.exponent;
  const int kept = format.precision - (exponent - value.exponent);
  if (kept < 0) return {value.negative, false, exponent, 0};
  const std::uint64_t high = value.significand.high, low = value.significand.low;
  std::uint64_t significand;
  bool round_bit, sticky;
  if (kept == 64) {
    significand = high;
    round_bit = (low >> 63) != 0;
    sticky = (low << 1) != 0;
  } else if (kept == 0) {
    significand = 0;
    round_bit = (high >> 63) != 0;
    sticky = (high << 1) != 0 || low != 0;
  } else {
    significand = high >> (64 - kept);
    round_bit = ((high >> (63 - kept)) & 1) != 0;
    sticky = (high & ((std::uint64_t{1} << (63 - kept)) - 1)) != 0 || low != 0;
  }
  rounded_value result{value.negative, false, exponent, significand};
  if (round_bit && (sticky || (significand & 1) != 0)) {
    ++result.significand;
    const bool carried = format.precision == 64 ? result.significand == 0
                                                : (result.significand >> format.precision) != 0;
    if (kept == format.precision && carried) {
      result.significand = std::uint64_t{1} << (format.precision - 1);
      ++result.exponent;
    }
  }
  result.infinite = result.exponent > format.max_exponent;
  return result;
}

// The fields of a stored extended value.
bool negative(std::uint16_t sign_and_exponent) { return (sign_and_exponent & sign_bit) != 0; }
int exponent_field(std::uint16_t sign_and_exponent) { return sign_and_exponent & exponent_mask; }

std::uint16_t sign_field(bool is_negative) { return is_negative ? sign_bit : 0; }

extended zero(bool is_negative) { return extended::from_bits(sign_field(is_negative), 0); }

extended infinity(bool is_negative) {
  return extended::from_bits(sign_field(is_negative) | exponent_mask, integer_bit);
}

// What an invalid operation gives.
extended default_nan() {
  return extended::from_bits(sign_bit | exponent_mask, integer_bit | quiet_bit);
}

bool is_nan(extended x) {
  return exponent_field(x.sign_and_exponent()) == exponent_mask && (x.significand() << 1) != 0;
}

bool is_infinity(extended x) {
  return exponent_field(x.sign_and_exponent()) == exponent_mask && (x.significand() << 1) == 0;
}

bool is_zero(extended x) {
  return x.significand() == 0 && exponent_field(x.sign_and_exponent()) == 0;
}

extended quieted(extended nan) {
  return extended::from_bits(nan.sign_and_exponent(), nan.significand() | quiet_bit);
}

// The result of an operation with at least one NaN operand.
extended propagate_nan(extended a, extended b) {
  if (!is_nan(b)) return quieted(a);
  if (!is_nan(a)) return quieted(b);
  const std::uint64_t a_significand = a.significand() | quiet_bit;
  const std::uint64_t b_significand = b.significand() | quiet_bit;
  if (a_significand != b_significand) return quieted(a_significand > b_significand ? a : b);
  return quieted(a.sign_and_exponent() < b.sign_and_exponent() ? a : b);
}

// A finite nonzero extended value, normalised.
exact_value unpack(extended x) {
  const int field = exponent_field(x.sign_and_exponent());
  const bool is_negative = negative(x.sign_and_exponent());
  if (field != 0) return {is_negative, field - bias, {x.significand(), 0}};
  const int shift = std::countl_zero(x.significand());
  return {is_negative, 1 - bias - shift, {x.significand() << shift, 0}};
}

// A result below the normal range or at its top edge.
extended pack_at_range_edge(const exact_value& value) {
  const rounded_value r = round_to<extended_format>(value);
  if (r.infinite) return infinity(r.negative);
  const bool normal = (r.significand & integer_bit) != 0;
  const int field = normal ? r.exponent + bias : 0;
  return extended::from_bits(static_cast<std::uint16_t>(sign_field(r.negative) | field),
                             r.significand);
}

// A normal result that cannot carry into the infinities keeps all 64 bits:
// it is rounded on the bit below them and the sticky rest.
inline extended pack(const exact_value& value) {
  if (value.exponent < extended_format.min_exponent ||
      value.exponent >= extended_format.max_exponent ||
      (value.significand.high & integer_bit) == 0) {
    return pack_at_range_edge(value);
  }
  std::uint64_t significand = value.significand.high;
  int exponent = value.exponent;
  const std::uint64_t low = value.significand.low;
  if ((low >> 63) != 0 && ((low << 1) != 0 || (significand & 1) != 0) && ++significand == 0) {
    significand = integer_bit;
    ++exponent;
  }
  return extended::from_bits(
      static_cast<std::uint16_t>(sign_field(value.negative) | (exponent + bias)), significand);
}

// The sum of two finite nonzero values.
extended add_finite(const exact_value& first, const exact_value& second) {
  const bool first_smaller =
      first.exponent < second.exponent ||
      (first.exponent == second.exponent && first.significand.high < second.significand.high);
  const exact_value& a = first_smaller ? second : first;
  const exact_value& b = first_smaller ? first : second;
  const wide aligned = shift_right_sticky(b.significand, a.exponent - b.exponent);
  exact_value result{a.negative, a.exponent, {}};
  if (a.negative == b.negative) {
    const std::uint64_t low = a.significand.low + aligned.low;
    const std::uint64_t carry_low = low < aligned.low ? 1 : 0;
    const std::uint64_t high = a.significand.high + aligned.high + carry_low;
    const bool carry = high < a.significand.high || (carry_low != 0 && high == a.significand.high);
    result.significand = {high, low};
    if (carry) {
      result.significand = shift_right_sticky(result.significand, 1);
      result.significand.high |= integer_bit;
      ++result.exponent;
    }
  } else {
    const std::uint64_t borrow = a.significand.low < aligned.low ? 1 : 0;
    const wide difference{a.significand.high - aligned.high - borrow,
                          a.significand.low - aligned.low};
    if (is_zero(difference)) return zero(false);
    const int shift = leading_zeros(difference);
    result.significand = shift_left(difference, shift);
    result.exponent -= shift;
  }
  return pack(result);
}

// Whether the exponent field is neither 0 (zeros, denormals) nor all ones
// (infinities, NaNs): the operand needs none of the special cases.
bool has_normal_exponent(extended x) {
  return static_cast<unsigned>(exponent_field(x.sign_and_exponent()) - 1) < exponent_mask - 1;
}

// The sum of two normalised values whose exponents differ by less than 64,
// `a` the larger in magnitude. The smaller significand shifted below the
// larger loses no bit, so its two 64-bit halves are exact and the sum needs
// no sticky bit until a carry shifts it.
extended add_overlapping(bool a_negative, int a_exponent, std::uint64_t a_significand,
                         bool b_negative, int b_exponent, std::uint64_t b_significand) {
  const int shift = a_exponent - b_exponent;
  const std::uint64_t b_high = b_significand >> shift;
  const std::uint64_t b_low = shift == 0 ? 0 : b_significand << (64 - shift);
  exact_value result{a_negative, a_exponent - bias, {}};
  if (a_negative == b_negative) {
    const std::uint64_t high = a_significand + b_high;
    result.significand = {high, b_low};
    if (high < a_significand) {
      result.significand = {(high >> 1) | integer_bit, (b_low >> 1) | (high << 63) | (b_low & 1)};
      ++result.exponent;
    }
  } else {
    const wide difference{a_significand - b_high - (b_low != 0 ? 1 : 0), 0 - b_low};
    if (is_zero(difference)) return zero(false);
    const int normalising_shift = leading_zeros(difference);
    result.significand = shift_left(difference, normalising_shift);
    result.exponent -= normalising_shift;
  }
  return pack(result);
}

extended add(extended a, extended b, bool subtract) {
  if (has_normal_exponent(a) && has_normal_exponent(b)) {
    const bool b_negative = negative(b.sign_and_exponent()) != subtract;
    const int a_exponent = exponent_field(a.sign_and_exponent());
    const int b_exponent = exponent_field(b.sign_and_exponent());
    const std::uint64_t a_significand = a.significand(), b_significand = b.significand();
    if ((a_significand & b_significand & integer_bit) != 0 && a_exponent - b_exponent < 64 &&
        b_exponent - a_exponent < 64) {
      const bool b_larger =
          a_exponent < b_exponent || (a_exponent == b_exponent && a_significand < b_significand);
      if (b_larger) {
        return add_overlapping(b_negative, b_exponent, b_significand,
                               negative(a.sign_and_exponent()), a_exponent, a_significand);
      }
      return add_overlapping(negative(a.sign_and_exponent()), a_exponent, a_significand, b_negative,
                             b_exponent, b_significand);
    }
    exact_value b_value = unpack(b);
    b_value.negative = b_negative;
    return add_finite(unpack(a), b_value);
  }
  if (is_nan(a) || is_nan(b)) return propagate_nan(a, b);
  const bool a_negative = negative(a.sign_and_exponent());
  const bool b_negative = negative(b.sign_and_exponent()) != subtract;
  if (is_infinity(a)) {
    if (is_infinity(b) && a_negative != b_negative) return default_nan();
    return a;
  }
  if (is_infinity(b)) return infinity(b_negative);
  if (is_zero(b)) return is_zero(a) ? zero(a_negative && b_negative) : a;
  if (is_zero(a))
    return extended::from_bits(sign_field(b_negative) | exponent_field(b.sign_and_exponent()),
                               b.significand());
  exact_value b_value = unpack(b);
  b_value.negative = b_negative;
  return add_finite(unpack(a), b_value);
}

// floor(high * 2^64 / divisor) and the remainder, for high < divisor and a
// divisor with its top bit set: long division in base 2^32, each quotient
// digit estimated from the leading digit of the divisor and corrected at
// most twice.
std::uint64_t divide_wide(std::uint64_t high, std::uint64_t divisor, std::uint64_t& remainder) {
  constexpr std::uint64_t base = std::uint64_t{1} << 32;
  const std::uint64_t divisor_high = divisor >> 32, divisor_low = divisor & 0xFFFFFFFFu;
  std::uint64_t partial = high;  // the running remainder; the dividend's low digits are zero
  std::uint64_t digits[2];
  for (std::uint64_t& digit : digits) {
    digit = partial / divisor_high;
    std::uint64_t digit_remainder = partial - digit * divisor_high;
    while (digit >= base || digit * divisor_low > digit_remainder * base) {
      --digit;
      digit_remainder += divisor_high;
      if (digit_remainder >= base) break;
    }
    partial =
        partial * base - digit * divisor;  // exact modulo 2^64: the true value is below divisor
  }
  remainder = partial;
  return digits[0] * base + digits[1];
}

// The quotient of two normalised significands as 64 bits, a round bit and a
// sticky bit. When the dividend is the larger the quotient has a bit above
// the 64 that divide_wide gives, and that bit is taken out first.
wide divide_significands(std::uint64_t dividend, std::uint64_t divisor) {
  std::uint64_t remainder;
  if (dividend >= divisor) {
    const std::uint64_t fraction = divide_wide(dividend - divisor, divisor, remainder);
    const bool round_bit = (fraction & 1) != 0;
    return {integer_bit | (fraction >> 1),
            (round_bit ? integer_bit : 0) | (remainder != 0 ? 1u : 0u)};
  }
  const std::uint64_t quotient = divide_wide(dividend, divisor, remainder);
  // The next quotient bit is 2 * remainder >= divisor, compared without overflow.
  const bool round_bit = remainder >= divisor - remainder;
  const bool sticky = round_bit ? remainder != divisor - remainder : remainder != 0;
  return {quotient, (round_bit ? integer_bit : 0) | (sticky ? 1u : 0u)};
}

// Decodes a double or float held in the low bits of `bits`.
template <int fraction_bits, int exponent_bits>
extended from_binary(std::uint64_t bits) {
  const int format_bias = (1 << (exponent_bits - 1)) - 1;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << fraction_bits) - 1);
  const int field = static_cast<int>((bits >> fraction_bits) & ((1u << exponent_bits) - 1));
  const bool is_negative = ((bits >> (fraction_bits + exponent_bits)) & 1) != 0;
  const std::uint16_t sign = sign_field(is_negative);
  const int aligned = 63 - fraction_bits;
  if (field == (1 << exponent_bits) - 1) {
    if (fraction == 0) return infinity(is_negative);
    return extended::from_bits(sign | exponent_mask,
                               integer_bit | quiet_bit | (fraction << aligned));
  }
  if (field == 0) {
    if (fraction == 0) return zero(is_negative);
    const int shift = std::countl_zero(fraction);
    const int exponent = 1 - format_bias - (shift - aligned);
    return extended::from_bits(static_cast<std::uint16_t>(sign | (exponent + bias)),
                               fraction << shift);
  }
  return extended::from_bits(static_cast<std::uint16_t>(sign | (field - format_bias + bias)),
                             integer_bit | (fraction << aligned));
}

// Rounds to a double or float and encodes it in the low bits of the result.
template <binary_format format, int exponent_bits>
std::uint64_t to_binary(extended x) {
  const int fraction_bits = format.precision - 1;
  const std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
  const std::uint64_t all_ones = (std::uint64_t{1} << exponent_bits) - 1;
  const std::uint64_t sign =
      negative(x.sign_and_exponent()) ? std::uint64_t{1} << (fraction_bits + exponent_bits) : 0;
  if (is_nan(x)) {
    const std::uint64_t payload = ((x.significand() | quiet_bit) << 1) >> (64 - fraction_bits);
    return sign | (all_ones << fraction_bits) | payload;
  }
  if (is_infinity(x)) return sign | (all_ones << fraction_bits);
  if (is_zero(x)) return sign;
  const rounded_value r = round_to<format>(unpack(x));
  if (r.infinite) return sign | (all_ones << fraction_bits);
  if ((r.significand >> fraction_bits) == 0) return sign | r.significand;
  const std::uint64_t field =
      static_cast<std::uint64_t>(r.exponent + (1 << (exponent_bits - 1)) - 1);
  return sign | (field << fraction_bits) | (r.significand & fraction_mask);
}

// The product of two finite nonzero values.
extended multiply_finite(extended a, extended b) {
  const bool is_negative = negative(a.sign_and_exponent()) != negative(b.sign_and_exponent());
  const exact_value a_value = unpack(a), b_value = unpack(b);
  exact_value product{is_negative, a_value.exponent + b_value.exponent + 1,
                      full_product(a_value.significand.high, b_value.significand.high)};
  if ((product.significand.high & integer_bit) == 0) {
    product.significand = shift_left(product.significand, 1);
    --product.exponent;
  }
  return pack(product);
}

// The quotient of two finite nonzero values.
extended divide_finite(extended a, extended b) {
  const bool is_negative = negative(a.sign_and_exponent()) != negative(b.sign_and_exponent());
  const exact_value a_value = unpack(a), b_value = unpack(b);
  const std::uint64_t dividend = a_value.significand.high, divisor = b_value.significand.high;
  const int exponent = a_value.exponent - b_value.exponent - (dividend < divisor ? 1 : 0);
  const exact_value quotient{is_negative, exponent, divide_significands(dividend, divisor)};
  return pack(quotient);
}

}  // namespace

extended extended::from_other_double(std::uint64_t bits) { return from_binary<52, 11>(bits); }

extended::extended(float value)
    : extended(from_binary<23, 8>(std::bit_cast<std::uint32_t>(value))) {}

extended::extended(std::int32_t value) : significand_(0), sign_and_exponent_(0) {
  if (value == 0) return;
  const bool is_negative = value < 0;
  std::uint64_t magnitude = is_negative
                                ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                : static_cast<std::uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  significand_ = magnitude << shift;
  sign_and_exponent_ = static_cast<std::uint16_t>(sign_field(is_negative) | (63 - shift + bias));
}

double extended::to_other_double() const {
  return std::bit_cast<double>(to_binary<double_format, 11>(*this));
}

extended::operator float() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(to_binary<float_format, 8>(*this)));
}

extended operator+(extended a, extended b) { return add(a, b, false); }

extended operator-(extended a, extended b) { return add(a, b, true); }

extended operator*(extended a, extended b) {
  if (has_normal_exponent(a) && has_normal_exponent(b)) return multiply_finite(a, b);
  if (is_nan(a) || is_nan(b)) return propagate_nan(a, b);
  const bool is_negative = negative(a.sign_and_exponent()) != negative(b.sign_and_exponent());
  if (is_infinity(a) || is_infinity(b)) {
    if (is_zero(a) || is_zero(b)) return default_nan();
    return infinity(is_negative);
  }
  if (is_zero(a) || is_zero(b)) return zero(is_negative);
  return multiply_finite(a, b);
}

extended operator/(extended a, extended b) {
  if (has_normal_exponent(a) && has_normal_exponent(b)) return divide_finite(a, b);
  if (is_nan(a) || is_nan(b)) return propagate_nan(a, b);
  const bool is_negative = negative(a.sign_and_exponent()) != negative(b.sign_and_exponent());
  if (is_infinity(a)) return is_infinity(b) ? default_nan() : infinity(is_negative);
  if (is_infinity(b)) return zero(is_negative);
  if (is_zero(b)) return is_zero(a) ? default_nan() : infinity(is_negative);
  if (is_zero(a)) return zero(is_negative);
  return divide_finite(a, b);
}

extended abs(extended a) {
  return extended::from_bits(static_cast<std::uint16_t>(a.sign_and_exponent() & exponent_mask),
                             a.significand());
}

}  // namespace zav
