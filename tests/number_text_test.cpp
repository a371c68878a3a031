// Numbers as the command line's outputs write them: the shortest text that
// reads back to the same double, checked against the standard library's
// conversions on random doubles of every magnitude and of the magnitudes
// the outputs carry.
#include "io/edit/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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

// How many significant digits a number text has ("0" has one).
std::size_t significant_digits(const std::string& text) {
  return std::max<std::size_t>(digit_string(text).size(), 1);
}

TEST(NumberText, ShortestTextReadsBackWithTheFewestDigits) {
  std::mt19937_64 random(20261217);
  for (int trial = 0; trial < 50000; ++trial) {
    double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    std::string text = shortest_text(value);
    SCOPED_TRACE(text);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value);
    char reference[64];
    auto result = std::to_chars(reference, reference + sizeof reference, value,
                                std::chars_format::scientific);
    std::string shortest(reference, result.ptr);
    EXPECT_EQ(significant_digits(text), significant_digits(shortest)) << shortest;
  }
}

// The values the outputs mostly carry (demands, powers, costs, LAMBDA, loss
// coefficients, 4-byte values widened), against the definition itself: the
// fewest significant digits whose correctly rounded value reads back, each
// count's digits from the standard library's conversion with a precision.
TEST(NumberText, ShortestTextIsTheFewestCorrectlyRoundedDigitsThatReadBack) {
  std::mt19937_64 random(17122026);
  std::uniform_real_distribution<double> decades(-9.0, 22.0);
  std::vector<double> values = {1.0,
                                0.1,
                                0.3,
                                2.0 / 3.0,
                                400.0,
                                1e15,
                                9007199254740993.0,
                                5e-324,
                                0x1p-1022,
                                0x1p-1000,
                                0x1.fffffffffffffp+1023,
                                0x1p+60};
  for (int exponent = -60; exponent <= 80; ++exponent) {
    values.push_back(std::ldexp(1.0, exponent));  // the lower neighbour is closer
    values.push_back(std::nextafter(std::ldexp(1.0, exponent), 0.0));
  }
  for (int trial = 0; trial < 20000; ++trial) {
    double value = std::pow(10.0, decades(random));
    values.push_back(trial % 4 == 0 ? static_cast<double>(static_cast<float>(value)) : value);
  }
  for (double value : values) {
    std::string text = shortest_text(value);
    SCOPED_TRACE(text);
    char reference[64];
    std::string correctly_rounded;
    for (int precision = 0; precision < 17; ++precision) {
      auto result = std::to_chars(reference, reference + sizeof reference, value,
                                  std::chars_format::scientific, precision);
      *result.ptr = '\0';
      if (std::strtod(reference, nullptr) == value) break;
    }
    correctly_rounded = reference;
    EXPECT_EQ(digit_string(text), digit_string(correctly_rounded)) << correctly_rounded;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value);
  }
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
