// Fw.d and Ew.d editing: the digits of a real value, their places around the
// decimal point, the sign, the leading zero, the exponent, the field that is
// too narrow, and infinities and NaN.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "io/internal/edit/decimal_digits.h"
#include "io/internal/edit/short_copy.h"
#include "io/internal/edit/write_number.h"

namespace zav {
namespace {

// An F field asks for this many significant digits and rounds them itself.
constexpr int kFixedSignificantDigits = decimal_digits::max_count;
constexpr int kExponentWidth = 4;

// A real field before it is laid out: how many places each part has and the
// digits that fill them.
struct real_field {
  // Fill the nbefore places and then the nafter places, in order; places past
  // digits.count read as zeros.
  decimal_digits digits;
  std::int64_t nbefore = 0;  // digits before the decimal point
  std::int64_t nzero = 0;    // zeros right after the point
  std::int64_t nafter = 0;   // digits after those zeros
  bool minus = false;
  bool has_exponent = false;
  char exponent[kExponentWidth] = {};
};

char* fill(char* out, std::int64_t count, char c) {
  if (count <= 0) return out;
  fill_bytes(out, c, static_cast<std::size_t>(count));
  return out + count;
}

void right_justify(char* field, int w, const char* text) {
  const auto length = static_cast<std::int64_t>(std::strlen(text));
  char* out = fill(field, w - length, ' ');
  std::memcpy(out, text, static_cast<std::size_t>(length));
}

// The text of an infinity or NaN for a field of width w, or nullptr when the
// field is too narrow for any of them.
const char* non_finite_text(int w, double value) {
  if (std::isnan(value)) return w >= 3 ? "NaN" : nullptr;
  if (value > 0) return w > 7 ? "Infinity" : w >= 3 ? "Inf" : nullptr;
  return w > 8 ? "-Infinity" : w >= 4 ? "-Inf" : nullptr;
}

// Writes an infinite or NaN value; gives false, writing nothing, for a
// finite one.
bool write_non_finite(char* field, int w, double value) {
  if (std::isfinite(value)) return false;
  const char* const text = non_finite_text(w, value);
  if (text == nullptr) {
    fill(field, w, '*');
  } else {
    right_justify(field, w, text);
  }
  return true;
}

// A rounding carried past the first digit turns the digits into 1 followed by
// zeros, one place further to the left.
void gain_leading_place(real_field& field) {
  if (field.nzero > 0) {
    --field.nzero;
    ++field.nafter;
  } else {
    ++field.nbefore;
  }
}

// No significant digit falls in a shown place. A first digit of 5 or more
// right after the last place still rounds that place up to 1.
void round_below_last_place(real_field& field, int d) {
  decimal_digits& digits = field.digits;
  const bool first_digit_follows_last_place = -digits.exponent == d;
  if (first_digit_follows_last_place && digits.digit[0] >= '5') {
    digits.digit[0] = '1';
    digits.count = 1;
    gain_leading_place(field);
  } else {
    digits.count = 0;
  }
}

// Keeps the first `kept` digits, rounding up on a first cut digit of 5 or more.
void round_after(real_field& field, int kept) {
  decimal_digits& digits = field.digits;
  const bool round_up = digits.digit[kept] >= '5';
  digits.count = kept;
  if (!round_up) return;
  for (int k = kept - 1; k >= 0; --k) {
    if (digits.digit[k] != '9') {
      ++digits.digit[k];
      return;
    }
    digits.digit[k] = '0';
  }
  digits.digit[0] = '1';
  gain_leading_place(field);
}

// Places and rounding of an F field from its 40 significant digits.
real_field fixed_from_significant_digits(const decimal_digits& digits, int d) {
  real_field field;
  field.digits = digits;
  const int e = digits.exponent;
  if (e >= 0) {
    field.nbefore = e;
    field.nafter = d;
  } else {
    field.nzero = std::min(-e, d);
    field.nafter = d - field.nzero;
  }
  const std::int64_t shown = field.nbefore + field.nafter;
  if (shown == 0) {
    round_below_last_place(field, d);
  } else if (shown < kFixedSignificantDigits) {
    round_after(field, static_cast<int>(shown));
  }
  // Otherwise all 40 digits are shown as they are and further places read as
  // zeros.
  return field;
}

// Places of an F field showing scaled / 10^d.
real_field fixed_from_scaled_integer(std::uint64_t scaled, int d) {
  real_field field;
  decimal_digits& digits = field.digits;
  const char* const end =
      scaled == 0
          ? digits.digit
          : std::to_chars(digits.digit, digits.digit + decimal_digits::max_count, scaled).ptr;
  digits.count = static_cast<int>(end - digits.digit);
  digits.exponent = digits.count - d;
  if (digits.count > d) {
    field.nbefore = digits.count - d;
    field.nafter = d;
  } else {
    field.nzero = d - digits.count;
    field.nafter = digits.count;
  }
  return field;
}

// The places and digits of an F field for a finite magnitude.
//
// The field shows D, the magnitude rounded to 40 significant digits (halves
// to even), rounded again to d places (halves up). When the magnitude x is
// below 2^63 / 10^d with d <= 18, scaling it by 10^d exactly and rounding the
// result to an integer, halves away from zero, gives the same digits in one
// step:
// - x < 10^(19 - d), so at most 19 < 40 digits are shown and the second
//   rounding always takes place.
// - Every halfway point h = (2k + 1) / (2 x 10^d) has at most 20 significant
//   digits, so rounding to 40 digits leaves it as it is; being monotonic, it
//   can move x across h only onto h itself, which needs
//   0 < h - x <= 5 x 10^-40 x h.
// - x = m x 2^q with m < 2^53, so a nonzero h - x is a multiple of
//   1 / (2^max(-q, d + 1) x 5^d). If -q <= d + 1 that is at least
//   1 / (2 x 10^d) > 5 x 10^-40 x 10^(19 - d). Otherwise it is at least
//   2^q / 5^d > x / (2^53 x 5^18) > 2.9 x 10^-29 x x. Either way it is far more
//   than 5 x 10^-40 x h, so D lies on the same side of every halfway point as
//   x, and an x exactly halfway is kept exactly in D and rounded up.
// The places of the shown value follow from its digits alone: the digits
// before the point are those of its integer part (none when that is 0), and
// the d places after the point are its fractional digits.
real_field fixed_field_places(double magnitude, int d) {
  if (const auto scaled = scale_by_power_of_ten(magnitude, d)) {
    const bool round_up = scaled->fraction != fraction_size::below_half;
    return fixed_from_scaled_integer(scaled->integer_part + (round_up ? 1 : 0), d);
  }
  return fixed_from_significant_digits(to_significant_digits(magnitude, kFixedSignificantDigits),
                                       d);
}

// "E", a sign and two digits; beyond two digits, a sign and three digits.
void set_exponent_text(real_field& field, int e) {
  char* out = field.exponent;
  const int magnitude = std::abs(e);
  if (magnitude <= 99) *out++ = 'E';
  *out++ = e < 0 ? '-' : '+';
  if (magnitude > 99) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out = static_cast<char>('0' + magnitude % 10);
}

bool shows_only_zeros(const real_field& field) {
  const auto shown = std::min<std::int64_t>(field.digits.count, field.nbefore + field.nafter);
  const char* const first = field.digits.digit;
  return std::all_of(first, first + shown, [](char digit) { return digit == '0'; });
}

// A field that shows only zeros carries the sign of a negative value only
// when the engine asks for it.
bool shows_minus(double value, const real_field& field, bool negative_zero_sign) {
  if (!std::signbit(value)) return false;
  return negative_zero_sign || !shows_only_zeros(field);
}

// `places` digits of the digit string from position `from` on, zeros past its
// end.
inline char* put_digits(char* out, const decimal_digits& digits, std::int64_t from,
                        std::int64_t places) {
  const std::int64_t available = std::clamp<std::int64_t>(digits.count - from, 0, places);
  if (available > 0) copy_bytes(out, digits.digit + from, static_cast<std::size_t>(available));
  return fill(out + available, places - available, '0');
}

void lay_out(char* field, int w, const real_field& parts) {
  const std::int64_t exponent_width = parts.has_exponent ? kExponentWidth : 0;
  const std::int64_t point = 1;
  std::int64_t nblanks = w - (parts.nbefore + parts.nzero + parts.nafter + exponent_width + point) -
                         (parts.minus ? 1 : 0);
  // A field of one character, or of two with a sign, could hold nothing but
  // the point and the sign: it too is filled with asterisks.
  const bool no_room_for_a_digit = w == 1 || (w == 2 && parts.minus);
  if (nblanks < 0 || no_room_for_a_digit) {
    fill(field, w, '*');
    return;
  }
  const bool leading_zero = parts.nbefore == 0 && nblanks > 0;
  if (leading_zero) --nblanks;

  char* out = fill(field, nblanks, ' ');
  if (parts.minus) *out++ = '-';
  if (leading_zero) *out++ = '0';
  out = put_digits(out, parts.digits, 0, parts.nbefore);
  *out++ = '.';
  out = fill(out, parts.nzero, '0');
  out = put_digits(out, parts.digits, parts.nbefore, parts.nafter);
  if (parts.has_exponent) std::memcpy(out, parts.exponent, kExponentWidth);
}

}  // namespace

void write_fixed_field(char* field, int w, int d, double value, bool negative_zero_sign) {
  if (write_non_finite(field, w, value)) return;
  real_field parts = fixed_field_places(std::fabs(value), d);
  parts.minus = shows_minus(value, parts, negative_zero_sign);
  lay_out(field, w, parts);
}

void write_exp_field(char* field, int w, int d, double value, bool negative_zero_sign) {
  if (write_non_finite(field, w, value)) return;
  real_field parts;
  parts.digits = to_significant_digits(std::fabs(value), std::min(d, decimal_digits::max_count));
  parts.nafter = d;
  parts.has_exponent = true;
  set_exponent_text(parts, parts.digits.exponent);
  parts.minus = shows_minus(value, parts, negative_zero_sign);
  lay_out(field, w, parts);
}

}  // namespace zav
