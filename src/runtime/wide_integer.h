#pragma once
// 128-bit unsigned arithmetic on two 64-bit halves, the same on every
// target: 32-bit machines have no 128-bit integer type.
#include <bit>
#include <compare>
#include <cstdint>

namespace zav {

struct wide {
  std::uint64_t high;
  std::uint64_t low;

  // High half first, so the member-wise order is the numeric order.
  friend constexpr auto operator<=>(const wide&, const wide&) = default;
};

constexpr bool is_zero(wide w) { return w.high == 0 && w.low == 0; }

// The full 128-bit product, from 32-bit halves.
constexpr wide full_product(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xFFFFFFFFu, a_high = a >> 32;
  const std::uint64_t b_low = b & 0xFFFFFFFFu, b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t high_high = a_high * b_high;
  const std::uint64_t middle =
      (low_low >> 32) + (low_high & 0xFFFFFFFFu) + (high_low & 0xFFFFFFFFu);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xFFFFFFFFu)};
}

// 0 <= count < 128.
constexpr wide shift_left(wide w, int count) {
  if (count == 0) return w;
  if (count >= 64) return {w.low << (count - 64), 0};
  return {(w.high << count) | (w.low >> (64 - count)), w.low << count};
}

// 0 <= count < 128.
constexpr wide shift_right(wide w, int count) {
  if (count == 0) return w;
  if (count >= 64) return {0, w.high >> (count - 64)};
  return {w.high >> count, (w.low >> count) | (w.high << (64 - count))};
}

// Shifts right, folding every bit shifted out into the lowest bit, so that
// rounding still sees that the value was not exact.
constexpr wide shift_right_sticky(wide w, int count) {
  if (count == 0) return w;
  if (count >= 128) return {0, is_zero(w) ? 0u : 1u};
  const std::uint64_t lost =
      count >= 64 ? w.low | (count == 64 ? 0 : w.high << (128 - count)) : w.low << (64 - count);
  wide shifted = shift_right(w, count);
  shifted.low |= lost != 0 ? 1u : 0u;
  return shifted;
}

constexpr int leading_zeros(wide w) {
  return w.high != 0 ? std::countl_zero(w.high) : 64 + std::countl_zero(w.low);
}

}  // namespace zav
