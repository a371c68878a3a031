// Numbers as the command line's outputs write them: the shortest text that
// reads back to the same double, checked against the standard library's
// shortest round-trip conversion on random doubles of every magnitude.
#include "dispatch/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace zav::testing {
namespace {

// The significant digits of a number text, without sign, point, leading
// zeros or exponent.
std::size_t significant_digits(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find_first_of("eE"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  std::size_t last = digits.find_last_not_of('0');
  return last - first + 1;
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
