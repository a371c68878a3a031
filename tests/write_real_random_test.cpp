// F and E fields of many random doubles, checked against fields built from the
// C library's exact printf conversions.
//
// "%.*f" and "%.*e" print the exact binary value correctly rounded, halves to
// even. An E field wants exactly that (d significant digits, at most 40, then
// zeros). An F field rounds halves away from zero; its 40 significant digits
// agree with the exact value at every halfway point for d <= 33 as long as at
// most 39 digits are shown, and every F field here is narrower than 41
// characters, so a value showing 40 digits or more fills it with asterisks
// either way. So the reference takes "%.*f" and changes only the values that
// lie exactly halfway, which are found with exact integer arithmetic on the
// binary value.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/real_descriptor.h"

namespace {

using namespace zav::testing;

// The program's own descriptors.
const real_descriptor kProgramDescriptors[] = {
    F(9, 5),  F(9, 7),  F(10, 4), F(11, 6), F(11, 7), F(11, 8),
    F(12, 5), F(12, 6), F(12, 8), E(11, 6), E(12, 6),
};

// Wider, narrower and longer ones: d up to 18 and beyond, no places,
// two-character fields, more than 40 digits. Each value meets a few of them,
// drawn at random.
const real_descriptor kOtherDescriptors[] = {
    F(20, 10), F(5, 0), F(2, 0),   F(24, 18), F(30, 20), F(40, 3),
    E(20, 12), E(8, 1), E(26, 18), E(27, 19), E(48, 40), E(52, 45),
};
constexpr int kOtherDescriptorsPerValue = 3;

std::string c_format(const char* format, int precision, double value) {
  // Enough for the 309 integer digits of the largest double and the places
  // asked for here.
  char text[512];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

// Whether `magnitude` lies exactly halfway between two multiples of 10^-d.
// magnitude = m / 2^k with m odd has exactly k decimal places when k > 0, so
// a halfway value has k <= d + 1 and its (d+1)-place text, then exact, ends
// in 5.
bool is_exact_half(double magnitude, int d) {
  if (magnitude == 0) return false;
  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);
  auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int places = 53 - binary_exponent;  // magnitude = significand / 2^places
  while (significand % 2 == 0) {
    significand /= 2;
    --places;
  }
  if (places <= 0 || places > d + 1) return false;
  return c_format("%.*f", d + 1, magnitude).back() == '5';
}

// Adds one unit in the last place of a decimal text such as "12.99".
std::string add_last_place_unit(std::string text) {
  for (auto position = text.rbegin(); position != text.rend(); ++position) {
    if (*position == '.') continue;
    if (*position != '9') {
      ++*position;
      return text;
    }
    *position = '0';
  }
  return "1" + text;
}

// The magnitude with d places, halves away from zero; always with a point.
std::string fixed_text(double magnitude, int d) {
  if (!is_exact_half(magnitude, d)) return c_format("%#.*f", d, magnitude);
  std::string longer = c_format("%#.*f", d + 1, magnitude);
  longer.pop_back();  // the 5
  return add_last_place_unit(longer);
}

std::string reference_non_finite(int w, double value) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (value > 0) {
    text = w >= 8 ? "Infinity" : "Inf";
  } else {
    text = w >= 9 ? "-Infinity" : "-Inf";
  }
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// Blanks, sign, a leading zero when there is room for it and nothing stands
// before the point, then the body, which starts with the digits before the
// point (if any) and the point.
std::string assemble(int w, bool minus, bool nothing_before_point, const std::string& body) {
  const int needed = static_cast<int>(body.size()) + (minus ? 1 : 0);
  if (needed > w || w == 1 || (w == 2 && minus))
    return std::string(static_cast<std::size_t>(w), '*');
  const bool leading_zero = nothing_before_point && needed < w;
  return std::string(static_cast<std::size_t>(w - needed - (leading_zero ? 1 : 0)), ' ') +
         (minus ? "-" : "") + (leading_zero ? "0" : "") + body;
}

bool is_all_zero_digits(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

std::string reference_fixed(int w, int d, double value, bool negative_zero_sign) {
  if (!std::isfinite(value)) return reference_non_finite(w, value);
  const std::string text = fixed_text(std::fabs(value), d);
  const std::size_t point = text.find('.');
  const std::string integer_part = text.substr(0, point);
  const bool minus = std::signbit(value) && (negative_zero_sign || !is_all_zero_digits(text));
  const bool nothing_before_point = integer_part == "0";
  const std::string body = (nothing_before_point ? "" : integer_part) + text.substr(point);
  return assemble(w, minus, nothing_before_point, body);
}

std::string exponent_text(int e) {
  char text[16];
  const char sign = e < 0 ? '-' : '+';
  if (std::abs(e) <= 99) {
    std::snprintf(text, sizeof text, "E%c%02d", sign, std::abs(e));
  } else {
    std::snprintf(text, sizeof text, "%c%03d", sign, std::abs(e));
  }
  return text;
}

std::string reference_exp(int w, int d, double value, bool negative_zero_sign) {
  if (!std::isfinite(value)) return reference_non_finite(w, value);
  const double magnitude = std::fabs(value);
  const int converted = std::min(d, 40);
  const std::string text = c_format("%.*e", converted - 1, magnitude);  // "d.ddde+xx"
  std::string digits =
      text.substr(0, 1) +
      (converted > 1 ? text.substr(2, static_cast<std::size_t>(converted - 1)) : "");
  digits.append(static_cast<std::size_t>(d - converted), '0');
  const int e = magnitude == 0 ? 0 : std::atoi(text.c_str() + text.find('e') + 1) + 1;
  const bool minus = std::signbit(value) && (negative_zero_sign || magnitude != 0);
  return assemble(w, minus, true, "." + digits + exponent_text(e));
}

std::string reference_field(const real_descriptor& descriptor, double value,
                            bool negative_zero_sign) {
  return descriptor.kind == real_kind::fixed
             ? reference_fixed(descriptor.w, descriptor.d, value, negative_zero_sign)
             : reference_exp(descriptor.w, descriptor.d, value, negative_zero_sign);
}

// Random doubles of several kinds, and the descriptors they meet, all drawn
// from one fixed seed.
class value_source {
 public:
  double next() {
    switch (kind_++ % 8) {
      case 0:
        return any_bit_pattern();
      case 1:
        return near_fixed_halfway();
      case 2:
        return exact_fixed_half();
      case 3:
        return near_significant_halfway();
      case 4:
        return exact_significant_half();
      case 5:
        return widened_float();
      case 6:
        return report_sized();
      default:
        return wide_range();
    }
  }

  const real_descriptor& other_descriptor() {
    return kOtherDescriptors[std::uniform_int_distribution<std::size_t>(
        0, std::size(kOtherDescriptors) - 1)(engine_)];
  }

 private:
  int random_int(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine_);
  }
  double with_random_sign(double magnitude) {
    return random_int(0, 1) == 0 ? magnitude : -magnitude;
  }
  double nudged(double value) {
    for (int steps = random_int(-4, 4); steps != 0; steps += steps < 0 ? 1 : -1) {
      value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
    }
    return value;
  }
  static std::uint64_t power_of_ten(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
  }
  std::uint64_t below_power_of_ten(int digits) {
    return std::uniform_int_distribution<std::uint64_t>(0, power_of_ten(digits) - 1)(engine_);
  }

  // Every exponent, zeros, subnormals, infinities and NaNs included.
  double any_bit_pattern() { return std::bit_cast<double>(engine_()); }

  // (k + 1/2) / 10^d for a d of the descriptors, a few ulps either side.
  double near_fixed_halfway() {
    const int d = random_int(0, 10);
    const double k = static_cast<double>(below_power_of_ten(random_int(0, 8)));
    return with_random_sign(nudged((k + 0.5) / std::pow(10.0, d)));
  }

  // (2j + 1) / 2^(d+1) lies exactly halfway between multiples of 10^-d.
  double exact_fixed_half() {
    const int d = random_int(0, 10);
    const double j = static_cast<double>(below_power_of_ten(random_int(0, 6)));
    return with_random_sign(std::ldexp(2 * j + 1, -(d + 1)));
  }

  // (k + 1/2) x 10^p with k of 1 to 12 digits: halfway at k's last digit.
  double near_significant_halfway() {
    const double k = static_cast<double>(below_power_of_ten(random_int(1, 12)));
    return with_random_sign(nudged((k + 0.5) * std::pow(10.0, random_int(-30, 30))));
  }

  // An odd k times 2^-j (j >= 1) has the digits of k x 5^j, the last one a
  // 5: it lies exactly halfway at one significant digit fewer. k is drawn so
  // that k x 5^j has 2 to 15 digits.
  double exact_significant_half() {
    const int digits = random_int(2, 15);
    const int j = random_int(1, std::min(6, digits - 1));
    std::uint64_t power_of_five = 1;
    for (int i = 0; i < j; ++i) power_of_five *= 5;
    const std::uint64_t low = (power_of_ten(digits - 1) + power_of_five - 1) / power_of_five;
    const std::uint64_t high = (power_of_ten(digits) - 1) / power_of_five;
    std::uint64_t k = std::uniform_int_distribution<std::uint64_t>(low, high)(engine_) | 1;
    if (k > high) k -= 2;
    return with_random_sign(std::ldexp(static_cast<double>(k), -j));
  }

  double widened_float() {
    return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(engine_())));
  }

  double log_uniform(double lowest_power, double highest_power) {
    return with_random_sign(std::pow(
        10.0, std::uniform_real_distribution<double>(lowest_power, highest_power)(engine_)));
  }
  // Magnitudes such as a report shows.
  double report_sized() { return log_uniform(-10, 8); }
  // Magnitudes on both sides of 2^63 / 10^d for every d of the descriptors.
  double wide_range() { return log_uniform(-25, 25); }

  std::mt19937_64 engine_{20240611};
  unsigned kind_ = 0;
};

class WriteRealRandom : public ::testing::Test {
 protected:
  void check(const real_descriptor& descriptor, double value, bool negative_zero_sign) {
    const std::string expected = reference_field(descriptor, value, negative_zero_sign);
    const std::string actual = edit_real(descriptor, value, negative_zero_sign);
    if (actual == expected) return;
    ++mismatches_;
    ADD_FAILURE() << name_of(descriptor) << " of " << c_format("%.*a", 13, value) << " ("
                  << c_format("%.*g", 17, value) << "), negative_zero_sign " << negative_zero_sign
                  << ": got \"" << actual << "\", expected \"" << expected << "\"";
  }

  int mismatches_ = 0;
};

TEST_F(WriteRealRandom, FieldsAgreeWithExactConversions) {
  constexpr int kValueCount = 200000;
  constexpr int kReportedMismatches = 20;
  value_source values;
  for (int i = 0; i < kValueCount && mismatches_ < kReportedMismatches; ++i) {
    const double value = values.next();
    const bool negative_zero_sign = i % 2 == 0;
    for (const real_descriptor& descriptor : kProgramDescriptors)
      check(descriptor, value, negative_zero_sign);
    for (int k = 0; k < kOtherDescriptorsPerValue; ++k)
      check(values.other_descriptor(), value, negative_zero_sign);
  }
}

}  // namespace
