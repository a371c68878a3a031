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
#include <concepts>
#include <cstdint>

namespace zav {

class extended {
 public:
  explicit extended(double value);
  explicit extended(float value);
  explicit extended(std::int32_t value);

  explicit operator double() const;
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

  std::uint64_t significand_;
  std::uint16_t sign_and_exponent_;
};

// The other operand types that convert exactly.
template <class T>
concept exact_in_extended = std::same_as<T, double> || std::same_as<T, float>;

template <exact_in_extended T>
extended operator+(extended a, T b) { return a + extended(b); }
template <exact_in_extended T>
extended operator+(T a, extended b) { return extended(a) + b; }
template <exact_in_extended T>
extended operator-(extended a, T b) { return a - extended(b); }
template <exact_in_extended T>
extended operator-(T a, extended b) { return extended(a) - b; }
template <exact_in_extended T>
extended operator*(extended a, T b) { return a * extended(b); }
template <exact_in_extended T>
extended operator*(T a, extended b) { return extended(a) * b; }
template <exact_in_extended T>
extended operator/(extended a, T b) { return a / extended(b); }
template <exact_in_extended T>
extended operator/(T a, extended b) { return extended(a) / b; }

}  // namespace zav
