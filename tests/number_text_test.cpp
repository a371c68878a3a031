// Numbers as the command line's outputs write them: the shortest text that
// reads back to the same double, checked against a search over the texts of
// each count of digits, on every power of two, its neighbours and the
// magnitudes the outputs carry.
#include "io/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace zav::testing {
namespace {

// The significant digits of a number text as a string, without sign,
// point, leading or trailing zeros, or exponent.
std::string digit_string(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find_first_of("eE"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// A double's digits found by brute force: for each count of significant
// digits, the two texts of that count on either side of the value (the
// correctly rounded one and its neighbour one unit away in the last digit);
// the first count where one of them reads back, and the nearer if both do.
std::string brute_force_shortest_digits(double value) {
  for (int count = 1; count <= 17; ++count) {
    char text[64];
    auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, count - 1)
            .ptr;
    std::string rounded(text, end);
    double rounded_value = std::strtod(rounded.c_str(), nullptr);
    if (rounded_value == value) return digit_string(rounded);
    // The other side: one unit less in the last digit when the rounded text
    // lies above the value, one more when below.
    std::string digits = digit_string(rounded);
    digits.append(static_cast<std::size_t>(count) - digits.size(), '0');
    int exponent = std::atoi(rounded.c_str() + rounded.find('e') + 1) - (count - 1);
    std::uint64_t whole = std::stoull(digits);
    whole = rounded_value > value ? whole - 1 : whole + 1;
    std::string other = std::to_string(whole) + "e" + std::to_string(exponent);
    double other_value = std::strtod(other.c_str(), nullptr);
    if (other_value == value) return digit_string(other);
  }
  return "none within 17 digits";
}

// Every power of two and its two neighbours (the lower neighbour of a power
// of two is closer than the upper one, where the nearest shortest text is
// not always the correctly rounded one), and values of the magnitudes the
// outputs carry (demands, powers, costs, LAMBDA, 4-byte values widened).
TEST(NumberText, ShortestTextIsTheNearestOfTheFewestDigitsThatReadBack) {
  std::vector<double> values;
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    double power = std::ldexp(1.0, exponent);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(std::nextafter(power, HUGE_VAL));
  }
  std::mt19937_64 random(17122026);
  std::uniform_real_distribution<double> decades(-9.0, 22.0);
  for (int trial = 0; trial < 20000; ++trial) {
    double value = std::pow(10.0, decades(random));
    values.push_back(trial % 4 == 0 ? static_cast<double>(static_cast<float>(value)) : value);
  }
  for (double value : values) {
    if (value == 0.0 || !std::isfinite(value)) continue;
    std::string text = shortest_text(value);
    SCOPED_TRACE(text);
    EXPECT_EQ(digit_string(text), brute_force_shortest_digits(value)) << value;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value);
  }
}

// The digits in the shorter of the fixed and exponent forms, the fixed one
// on a tie. 2^-24 = 5.9604644775390625e-08 exactly: its closer lower
// neighbour is 2^-78 (3.3e-24) away at half the spacing, so ...062e-08,
// 5e-24 below, reads to that neighbour, and ...063e-08, 5e-24 above within
// the upper half spacing of 6.6e-24, reads back with 16 digits.
TEST(NumberText, ShortestTextLaysOutTheDigits) {
  struct shortest_case {
    double value;
    const char* text;
  };
  const shortest_case cases[] = {
      {0x1p-24, "5.960464477539063e-08"},
      {0.1, "0.1"},
      {-400.0, "-400"},
      {2.0 / 3.0, "0.6666666666666666"},
      {1e-5, "1e-05"},
      {0.001, "0.001"},
      {1e23, "1e+23"},
      {0x1p+60, "1152921504606847000"},
      {5e-324, "5e-324"},
      {-0.0, "-0"},
  };
  for (const shortest_case& each : cases) {
    EXPECT_EQ(shortest_text(each.value), each.text) << each.value;
  }
  EXPECT_EQ(shortest_text(HUGE_VAL), "");
}

// The exponent form only where it is shorter: "1200000" and "1.2e+06" are
// both 7 characters.
TEST(NumberText, SignificantTextRoundsToTheCountGiven) {
  struct significant_case {
    double value;
    int count;
    const char* text;
  };
  const significant_case cases[] = {
      {5.7196908251455625e-05, 3, "5.72e-05"},
      {0.00013520421975954378, 2, "0.00014"},
      {117.0, 3, "117"},
      {2.5, 1, "2"},
      {-1234567.0, 2, "-1200000"},
      {-12345678.0, 2, "-1.2e+07"},
      {0.0, 3, "0"},
  };
  for (const significant_case& each : cases) {
    EXPECT_EQ(significant_text(each.value, each.count), each.text) << each.value;
  }
}

}  // namespace
}  // namespace zav::testing
