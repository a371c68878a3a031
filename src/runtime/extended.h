#pragma once
// The one working type for intermediate results: a binary floating-point
// number with a sign, a 15-bit exponent (bias 16383) and a 64-bit significand
// whose leading bit is explicit. Every operation rounds once, to nearest with
// ties to even, at 64 bits; results below 2^-16382 lose precision gradually
// (denormals), results too large become infinities, and invalid operations
// give the negative quiet NaN with significand 0xC000000000000000. A NaN
// operand is passed on quieted; of two NaN operands the one with the larger
// significand wins, the positive one on a tie.
//
// The type is written out in integer arithmetic so that every platform and
// compiler computes the same bits. Values enter only through explicit
// construction from double, float or a 4-byte integer (all exact) and leave
// only through an explicit conversion to double or float (one rounding), so
// an expression cannot quietly drop to double precision. An operator with
// one double or float operand converts that operand exactly first.
#include <bit>
#include <concepts>
#include <cstdint>

namespace zav {

class extended {
 public:
  // A normal double is widened here; the other values in the source file.
  explicit extended(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const unsigned field = static_cast<unsigned>(bits >> 52) & 0x7FF;
    if (field - 1 >= 0x7FE) {
      *this = from_other_double(bits);
      return;
    }
    significand_ = (std::uint64_t{1} << 63) | (bits << 11);
    const unsigned sign = static_cast<unsigned>(bits >> 48) & 0x8000;
    sign_and_exponent_ = static_cast<std::uint16_t>(sign | (field - 1023 + 16383));
  }
  explicit extended(float value);
  explicit extended(std::int32_t value);

  // A normalised value that stays a normal double is rounded here, to
  // nearest with ties to even on the 11 bits that go; the others in the
  // source file.
  explicit operator double() const {
    const int field = sign_and_exponent_ & 0x7FFF;
    if (static_cast<unsigned>(field - (16383 - 1022)) >= 2045 || (significand_ >> 63) == 0) {
      return to_other_double();
    }
    std::uint64_t significand = significand_ >> 11;
    std::uint64_t double_field = static_cast<std::uint64_t>(field - 16383 + 1023);
    const bool round_bit = ((significand_ >> 10) & 1) != 0;
    const bool sticky = (significand_ & 0x3FF) != 0;
    if (round_bit && (sticky || (significand & 1) != 0) && (++significand >> 53) != 0) {
      significand >>= 1;
      ++double_field;
    }
    const std::uint64_t sign = static_cast<std::uint64_t>(sign_and_exponent_ >> 15) << 63;
    const std::uint64_t fraction = significand & ((std::uint64_t{1} << 52) - 1);
    return std::bit_cast<double>(sign | (double_field << 52) | fraction);
  }
  explicit operator float() const;

  // The stored form: sign bit and biased exponent, and the significand.
  static extended from_bits(std::uint16_t sign_and_exponent, std::uint64_t significand) {
    return extended(sign_and_exponent, significand);
  }
  std::uint16_t sign_and_exponent() const { return sign_and_exponent_; }
  std::uint64_t significand() const { return significand_; }

  friend extended operator+(extended a, extended b);
  friend extended operator-(extended a, extended b);
  friend extended operator*(extended a, extended b);
  friend extended operator/(extended a, extended b);
  friend extended abs(extended a);

 private:
  extended(std::uint16_t sign_and_exponent, std::uint64_t significand)
      : significand_(significand), sign_and_exponent_(sign_and_exponent) {}
  static extended from_other_double(std::uint64_t bits);
  double to_other_double() const;

  std::uint64_t significand_;
  std::uint16_t sign_and_exponent_;
};

// The other operand types that convert exactly.
template <class T>
concept exact_in_extended = std::same_as<T, double> || std::same_as<T, float>;

template <exact_in_extended T>
extended operator+(extended a, T b) {
  return a + extended(b);
}
template <exact_in_extended T>
extended operator+(T a, extended b) {
  return extended(a) + b;
}
template <exact_in_extended T>
extended operator-(extended a, T b) {
  return a - extended(b);
}
template <exact_in_extended T>
extended operator-(T a, extended b) {
  return extended(a) - b;
}
template <exact_in_extended T>
extended operator*(extended a, T b) {
  return a * extended(b);
}
template <exact_in_extended T>
extended operator*(T a, extended b) {
  return extended(a) * b;
}
template <exact_in_extended T>
extended operator/(extended a, T b) {
  return a / extended(b);
}
template <exact_in_extended T>
extended operator/(T a, extended b) {
  return extended(a) / b;
}

}  // namespace zav
