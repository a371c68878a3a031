// Iw and Fw.d input editing of single fields.
//
// Expected reals are double literals or constants whose value is explained
// next to them. A literal is the correctly rounded double of its decimal
// value, and the editor must give the correctly rounded double of the value
// the field stands for, so both agree whenever the two decimals are the same
// rational number (for example «15» with d = 4 and the literal 0.0015).
#include "io/read_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zav {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();  // 2^-1074
constexpr double largest_double = std::numeric_limits<double>::max();
constexpr double two_to_53 = 9007199254740992.0;

// Any value a successful read cannot produce by accident.
constexpr std::int32_t integer_sentinel = 777;
constexpr double real_sentinel = 7.25;

// Bit-exact comparison, so that -0.0 and +0.0 differ; any NaN matches a NaN.
void expect_same_double(double actual, double expected) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << "got " << actual;
  } else {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << "got " << actual << ", expected " << expected;
  }
}

// ---- Iw ----

struct integer_case {
  std::string_view field;
  read_status status;
  std::int32_t value;  // meaningful only for ok
};

void check_integer_cases(const std::vector<integer_case>& cases) {
  for (const integer_case& c : cases) {
    SCOPED_TRACE("field «" + std::string(c.field) + "»");
    std::int32_t item = integer_sentinel;
    EXPECT_EQ(read_integer_field(c.field, item), c.status);
    EXPECT_EQ(item, c.status == read_status::ok ? c.value : integer_sentinel);
  }
}

TEST(IntegerField, ValuesSignsAndBlanks) {
  check_integer_cases({
      {"", read_status::ok, 0},
      {"        ", read_status::ok, 0},
      {"       3", read_status::ok, 3},
      {"       0", read_status::ok, 0},
      {"      50", read_status::ok, 50},
      {"1 2", read_status::ok, 12},
      {"  -  17 ", read_status::ok, -17},
      {"+  ", read_status::ok, 0},
      {"-0", read_status::ok, 0},
      {"+0042", read_status::ok, 42},
  });
}

TEST(IntegerField, BadValues) {
  check_integer_cases({
      {"1.0", read_status::bad_integer, 0},
      {"+", read_status::bad_integer, 0},
      {"   -", read_status::bad_integer, 0},
      {"\t1", read_status::bad_integer, 0},
      {"1\t", read_status::bad_integer, 0},
      {"1 \t2", read_status::bad_integer, 0},
      {"1-2", read_status::bad_integer, 0},
      {"--1", read_status::bad_integer, 0},
      {"12E3", read_status::bad_integer, 0},
      {"x2147483648", read_status::bad_integer, 0},  // the bad character comes first
  });
}

TEST(IntegerField, OverflowBeyond2147483647InMagnitude) {
  check_integer_cases({
      {"2147483647", read_status::ok, 2147483647},
      {"-2147483647", read_status::ok, -2147483647},
      {"0002147483647", read_status::ok, 2147483647},
      {"2147483648", read_status::integer_overflow, 0},
      {"-2147483648", read_status::integer_overflow, 0},
      {"2147483650", read_status::integer_overflow, 0},   // 214748365 > 214748364
      {"21474836470", read_status::integer_overflow, 0},  // eleven digits
      {"99999999999999999999", read_status::integer_overflow, 0},
      // The overflow is met before the bad character.
      {"2147483648x", read_status::integer_overflow, 0},
  });
}

// ---- Fw.d ----

struct real_case {
  std::string field;
  int d;
  read_status status;
  double value;  // meaningful only for ok
};

void check_real_cases(const std::vector<real_case>& cases) {
  for (const real_case& c : cases) {
    SCOPED_TRACE("field «" + (c.field.size() > 60 ? c.field.substr(0, 60) + "..." : c.field) +
                 "» d=" + std::to_string(c.d));
    double item = real_sentinel;
    EXPECT_EQ(read_real_field(c.field, c.d, item), c.status);
    expect_same_double(item, c.status == read_status::ok ? c.value : real_sentinel);
  }
}

TEST(RealField, ImpliedPointAndBlanks) {
  check_real_cases({
      {"     1.5", 4, read_status::ok, 1.5},
      {"      15", 4, read_status::ok, 0.0015},
      {"1 5", 4, read_status::ok, 0.0015},
      {"   15   ", 4, read_status::ok, 0.0015},
      {"12345678", 4, read_status::ok, 1234.5678},
      {"5", 0, read_status::ok, 5.0},
      {"5.", 4, read_status::ok, 5.0},  // a point overrides d
      {"100.0", 4, read_status::ok, 100.0},
      {"0.5", 4, read_status::ok, 0.5},
      {"-.5", 4, read_status::ok, -0.5},
      {"+ 2.5", 4, read_status::ok, 2.5},
      {" 1 . 2 5", 6, read_status::ok, 1.25},
  });
}

TEST(RealField, ExponentForms) {
  check_real_cases({
      {"15E2", 4, read_status::ok, 0.15},  // 15 x 10^(2-4)
      {"1.5D1", 4, read_status::ok, 15.0},
      {"1.5d1", 4, read_status::ok, 15.0},
      {"1.5e1", 4, read_status::ok, 15.0},
      {"1.5E-0003", 4, read_status::ok, 0.0015},
      {"1.5-3", 4, read_status::ok, 0.0015},  // a bare sign starts the exponent
      {"1.5+3", 4, read_status::ok, 1500.0},
      {"15-2", 4, read_status::ok, 1.5e-5},  // 15 x 10^(-2-4)
      {"15D+2", 1, read_status::ok, 150.0},  // 15 x 10^(2-1)
      {"1.5E 1 2", 4, read_status::ok, 1.5e12},
      {"1.5E  - 1", 4, read_status::ok, 0.15},
      {"1.5E+ ", 4, read_status::ok, 1.5},  // blanks alone after the sign: exponent 0
      {"1.5+ ", 4, read_status::ok, 1.5},
      {"1.5E", 4, read_status::bad_real, 0},
      {"1.5E+", 4, read_status::bad_real, 0},
      {"1.5+", 4, read_status::bad_real, 0},
      {"1.5E ", 4, read_status::bad_real, 0},  // blanks are skipped first, then nothing is left
      {"1.5E +", 4, read_status::bad_real, 0},
      {"1.5E+-3", 4, read_status::bad_real, 0},
      {"1.5E1-", 4, read_status::bad_real, 0},
      {"1.5E3.", 4, read_status::bad_real, 0},
      {"1.5E3E", 4, read_status::bad_real, 0},
      {"E", 4, read_status::bad_real, 0},
      {"--", 4, read_status::bad_real, 0},  // the second "-" opens an empty exponent
  });
}

TEST(RealField, ZerosAndTheirSigns) {
  check_real_cases({
      {"", 4, read_status::ok, 0.0},
      {"        ", 4, read_status::ok, 0.0},
      {"-", 4, read_status::ok, 0.0},
      {"  -   ", 4, read_status::ok, 0.0},
      {"+", 4, read_status::ok, 0.0},
      {".", 4, read_status::ok, 0.0},
      {"-0", 4, read_status::ok, -0.0},
      {"-.0", 4, read_status::ok, -0.0},
      {"-.", 4, read_status::ok, -0.0},  // rewritten as "-0.0"
      {"-0E5", 4, read_status::ok, -0.0},
      {"-0.000E-999", 4, read_status::ok, -0.0},
      {"E5", 4, read_status::ok, 0.0},   // no digit at all
      {"-E5", 4, read_status::ok, 0.0},  // no digit at all: +0.0 whatever the sign
      {"1e-999", 6, read_status::ok, 0.0},
      {"-1e-999", 6, read_status::ok, -0.0},
  });
}

TEST(RealField, BadCharacters) {
  check_real_cases({
      {"1.2.3", 4, read_status::bad_real, 0},
      {"..", 4, read_status::bad_real, 0},
      {"1.5Q", 4, read_status::bad_real, 0},
      {"1.5x", 4, read_status::bad_real, 0},
      {"\t1.5", 4, read_status::bad_real, 0},
      {"1\t5", 4, read_status::bad_real, 0},
      {"1.5\t", 4, read_status::bad_real, 0},
      {"1.5E\t3", 4, read_status::bad_real, 0},
      {"1/2", 4, read_status::bad_real, 0},
  });
}

TEST(RealField, InfinityAndNanWords) {
  check_real_cases({
      {"INF", 4, read_status::ok, infinity},
      {"-Infinity", 4, read_status::ok, -infinity},
      {"  +iNf  ", 4, read_status::ok, infinity},
      {"NaN", 4, read_status::ok, nan},
      {"nan(1)", 4, read_status::ok, nan},
      {"-nan(Ab9)  ", 4, read_status::ok, nan},
      {"nan()", 4, read_status::ok, nan},
      {"inf x", 4, read_status::ok, infinity},  // the blank ends the word
      {"INFX", 4, read_status::bad_real, 0},
      {"in f", 4, read_status::bad_real, 0},
      {"infinit", 4, read_status::bad_real, 0},
      {"infinityy", 4, read_status::bad_real, 0},
      {"inf()", 4, read_status::bad_real, 0},
      {"nan(1", 4, read_status::bad_real, 0},
      {"nan1)", 4, read_status::bad_real, 0},
      {"nan(1 2)", 4, read_status::bad_real, 0},
      {"nan(1)x", 4, read_status::bad_real, 0},
      {"nan(-)", 4, read_status::bad_real, 0},
      {"nan((1))", 4, read_status::bad_real, 0},
      {"inf\t", 4, read_status::bad_real, 0},
      {"n", 4, read_status::bad_real, 0},
  });
}

// A decimal integer times a small factor, by schoolbook multiplication.
std::string times(const std::string& decimal, int factor) {
  std::string reversed;
  int carry = 0;
  for (auto digit = decimal.rbegin(); digit != decimal.rend(); ++digit) {
    const int product = (*digit - '0') * factor + carry;
    reversed += static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  for (; carry != 0; carry /= 10) reversed += static_cast<char>('0' + carry % 10);
  return {reversed.rbegin(), reversed.rend()};
}

// The decimal digits of 5^n: 2^-n is those digits times 10^-n.
std::string power_of_five(int n) {
  std::string digits = "1";
  for (int i = 0; i < n; ++i) digits = times(digits, 5);
  return digits;
}

// 2^53 + 1 lies halfway between 2^53 and 2^53 + 2 (doubles are 2 apart
// there); ties go to the even significand, 2^53. 2^53 + 3 lies halfway
// between 2^53 + 2 (odd significand) and 2^53 + 4 (even): it goes up.
// Any nonzero digit far to the right breaks a tie, so every digit counts.
TEST(RealField, RoundsTiesToEvenFromAllDigits) {
  const std::string far_zeros(182, '0');
  check_real_cases({
      {"9007199254740993", 0, read_status::ok, two_to_53},
      {"9007199254740995", 0, read_status::ok, two_to_53 + 4},
      {"9007199254740993." + far_zeros + "0", 0, read_status::ok, two_to_53},
      {"9007199254740993." + far_zeros + "1", 0, read_status::ok, two_to_53 + 2},
      {"90071992547409930000000001", 10, read_status::ok, two_to_53 + 2},
      {"-9007199254740993." + far_zeros + "1", 0, read_status::ok, -(two_to_53 + 2)},
  });
}

// 2^-1075 = 2.4703282292062327208...e-324 is halfway between 0 and the
// smallest subnormal 2^-1074; 3 x 2^-1075 is halfway between one and two
// smallest subnormals. Both exact ties (the digits of 5^1075 and of
// 3 x 5^1075) go to the even neighbour. The largest double is
// 1.7976931348623157e308; halfway between it and 2^1024 is
// 1.7976931348623158079...e308, at and above which the result is infinity.
TEST(RealField, SubnormalAndOverflowBoundaries) {
  const std::string half_subnormal = power_of_five(1075);
  const std::string three_half_subnormals = times(half_subnormal, 3);
  check_real_cases({
      {"4.9406564584124654E-324", 0, read_status::ok, smallest_subnormal},
      {"-4.9406564584124654E-324", 0, read_status::ok, -smallest_subnormal},
      {"2.4703282292062328E-324", 0, read_status::ok, smallest_subnormal},
      {"2.4703282292062327E-324", 0, read_status::ok, 0.0},
      {half_subnormal + "E-1075", 0, read_status::ok, 0.0},
      {half_subnormal + "1E-1076", 0, read_status::ok, smallest_subnormal},
      {three_half_subnormals + "E-1075", 0, read_status::ok, 2 * smallest_subnormal},
      {half_subnormal, 1075, read_status::ok, 0.0},  // the same tie by the implied point
      {"1.7976931348623157E308", 0, read_status::ok, largest_double},
      {"1.7976931348623158E308", 0, read_status::ok, largest_double},
      {"1.7976931348623159E308", 0, read_status::ok, infinity},
      {"-1.7976931348623159E308", 0, read_status::ok, -infinity},
      {"1e999", 6, read_status::ok, infinity},
  });
}

// Exponents past four digits: the value decides between infinity and zero,
// and long runs of zeros in the mantissa can bring it back into range.
TEST(RealField, ExponentsBeyondFourDigits) {
  const std::string many_zeros(10000, '0');
  const std::string forty_nines(40, '9');
  check_real_cases({
      {"1E99999", 4, read_status::ok, infinity},
      {"-1E99999", 4, read_status::ok, -infinity},
      {"1E-99999", 4, read_status::ok, 0.0},
      {"-1E-99999", 4, read_status::ok, -0.0},
      {"0E99999", 4, read_status::ok, 0.0},
      {"-0.0E99999", 4, read_status::ok, -0.0},
      {"1E" + forty_nines, 4, read_status::ok, infinity},
      {"1E-" + forty_nines, 4, read_status::ok, 0.0},
      {"-0.000E" + forty_nines, 4, read_status::ok, -0.0},
      {"0." + many_zeros + "1E10005", 4, read_status::ok, 10000.0},  // 10^-10001 x 10^10005
      {"1" + many_zeros + "E-10003", 0, read_status::ok, 0.001},     // 10^10000 x 10^-10003
      {"1" + many_zeros + "E-9999", 4, read_status::ok, 0.001},      // 10^10000 x 10^(-9999-4)
      {"1" + many_zeros, 4, read_status::ok, infinity},              // 10^9996
      {"0." + many_zeros + "1E" + forty_nines, 4, read_status::ok, infinity},
      {"1" + many_zeros + "E-" + forty_nines, 4, read_status::ok, 0.0},
  });
}

// ---- Fw.d into a 4-byte item ----

struct float_case {
  std::string field;
  int d;
  std::uint32_t bits;  // the expected float, bit for bit
};

// The expected floats come from exact arithmetic on binary fractions: 2^-n
// is the digits of 5^n times 10^-n, so each value below is written out in
// full. Floats near 1 are 2^-23 apart: 1 + 2^-24 = 1.000000059604644775390625
// lies halfway between 1 (0x3F800000, even significand) and 1 + 2^-23
// (0x3F800001), and 1 + 3 x 2^-24 = 1.000000178813934326171875 halfway
// between 0x3F800001 and 0x3F800002 (even). A tie goes to the even
// neighbour; a 1 or a 9 in the 26th decimal place moves the value just off
// the tie. Doubles near 1 are 2^-52 apart, so the nearest double of each
// near-halfway value is the halfway value itself: narrowing that double
// rounds a second time, on a tie, and lands on the wrong float in every
// row marked "not via a double". The same holds at the bottom of the range,
// where 2^-150 lies halfway between 0 and the smallest subnormal 2^-149 and
// 3 x 2^-150 halfway between one and two of them, and at the top, where
// (2 - 2^-24) x 2^127 = 340282356779733661637539395458142568448 lies halfway
// between the largest float (2 - 2^-23) x 2^127 (0x7F7FFFFF, odd) and 2^128,
// which is no float: the tie overflows to infinity.
TEST(RealField, FourByteItemRoundsOnceFromTheDigits) {
  const std::string half_subnormal = power_of_five(150);
  const float_case cases[] = {
      {"1.000000059604644775390625", 0, 0x3F800000},
      {"1.0000000596046447753906251", 0, 0x3F800001},   // not via a double
      {"-1.0000000596046447753906251", 0, 0xBF800001},  // not via a double
      {"10000000596046447753906251", 25, 0x3F800001},   // not via a double
      {"1.0000000596046447753906249", 0, 0x3F800000},
      {"1.000000178813934326171875", 0, 0x3F800002},
      {"1.0000001788139343261718749", 0, 0x3F800001},  // not via a double
      {"1.0000001788139343261718751", 0, 0x3F800002},
      {"16777217", 0, 0x4B800000},  // 2^24 + 1: a tie, to even
      {"16777219", 0, 0x4B800002},  // 2^24 + 3: a tie, to even
      {half_subnormal + "E-150", 0, 0x00000000},
      {half_subnormal + "1E-151", 0, 0x00000001},  // not via a double
      {times(half_subnormal, 3) + "E-150", 0, 0x00000002},
      {"340282356779733661637539395458142568447", 0, 0x7F7FFFFF},
      {"340282356779733661637539395458142568448", 0, 0x7F800000},
      {"-0", 0, 0x80000000},
      {"-INF", 0, 0xFF800000},
  };
  for (const float_case& c : cases) {
    SCOPED_TRACE("field «" + c.field.substr(0, 60) + "» d=" + std::to_string(c.d));
    float item = 7.25f;
    EXPECT_EQ(read_real_field(c.field, c.d, item), read_status::ok);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(item), c.bits);
  }
}

// The conversion reports out-of-range values through errno; a field read
// without failure leaves no such trace.
TEST(RealField, OutOfRangeLeavesErrnoAlone) {
  for (const std::string_view field : {"1e999", "1e-999", "4.9406564584124654E-324"}) {
    SCOPED_TRACE("field «" + std::string(field) + "»");
    errno = 0;
    double item = real_sentinel;
    EXPECT_EQ(read_real_field(field, 6, item), read_status::ok);
    EXPECT_EQ(errno, 0);
  }
}

// ---- random fields against an independent rewriting ----

// One random field together with what it stands for.
struct random_field {
  std::string field;
  int d = 0;
  bool negative = false;
  std::string digits;  // every mantissa digit, in order
  bool has_point = false;
  int fraction_digits = 0;
  long exponent = 0;  // the exponent part's value, 0 without one
};

class field_generator {
 public:
  explicit field_generator(unsigned seed) : random_(seed) {}

  random_field next() {
    random_field f;
    f.d = pick(0, 10);
    add_blanks(f.field, 3);
    const int sign = pick(0, 2);  // none, "+", "-"
    if (sign != 0) {
      f.negative = sign == 2;
      f.field += f.negative ? '-' : '+';
      add_blanks(f.field, 2);
    }
    add_mantissa(f);
    add_exponent(f, sign != 0);
    add_blanks(f.field, 3);
    return f;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void add_blanks(std::string& text, int most) { text.append(pick(0, 1) ? pick(0, most) : 0, ' '); }

  char digit() { return static_cast<char>('0' + pick(0, 9)); }

  void add_mantissa(random_field& f) {
    const int length = pick(0, 4) == 0 ? pick(0, 60) : pick(0, 20);
    const int point_at = pick(0, 2) == 0 ? -1 : pick(0, length);
    for (int i = 0; i <= length; ++i) {
      if (i == point_at) {
        f.field += '.';
        f.has_point = true;
      }
      if (i == length) break;
      const char c = pick(0, 3) == 0 ? '0' : digit();  // zeros often, to test their handling
      f.field += c;
      f.digits += c;
      if (f.has_point) ++f.fraction_digits;
      if (pick(0, 9) == 0) f.field += ' ';
    }
  }

  // Letter form: letter, blanks, optional sign, then digits and blanks (with
  // a digit when there is no sign). Bare sign form: sign, then digits and
  // blanks; after an empty mantissa it needs a field sign before it, since
  // otherwise it would be read as the field's own sign.
  void add_exponent(random_field& f, bool field_signed) {
    const bool mantissa_empty = f.digits.empty() && !f.has_point;
    const int form = pick(0, 2);  // none, letter, bare sign
    if (form == 0 || (form == 2 && mantissa_empty && !field_signed)) return;
    bool has_sign = form == 2;
    if (form == 1) {
      f.field += "EeDd"[pick(0, 3)];
      add_blanks(f.field, 2);
      has_sign = pick(0, 1) == 1;
    }
    bool exponent_negative = false;
    if (has_sign) {
      exponent_negative = pick(0, 1) == 1;
      f.field += exponent_negative ? '-' : '+';
    }
    const int count = has_sign ? pick(0, 4) : pick(1, 4);
    if (count == 0) f.field += ' ';
    for (int i = 0; i < count; ++i) {
      if (pick(0, 5) == 0) f.field += ' ';
      const char c = digit();
      f.field += c;
      f.exponent = f.exponent * 10 + (c - '0');
    }
    if (exponent_negative) f.exponent = -f.exponent;
  }

  std::mt19937 random_;
};

// The same value as plain text of a different shape: all mantissa digits as
// one integer and a single decimal exponent that accounts for the point.
// strtod is correctly rounded (ties to even, subnormals kept), so it gives
// the correctly rounded double of exactly the value the field stands for.
double value_of(const random_field& f) {
  if (f.digits.empty() && !f.has_point) return 0.0;
  const long scale = f.has_point ? f.fraction_digits : f.d;
  const std::string text = std::string(f.negative ? "-" : "") +
                           (f.digits.empty() ? "0" : f.digits) + "e" +
                           std::to_string(f.exponent - scale);
  return std::strtod(text.c_str(), nullptr);
}

TEST(RealField, RandomFieldsMatchAnIndependentRewriting) {
  field_generator generator(20240611);
  for (int i = 0; i < 20000; ++i) {
    const random_field f = generator.next();
    SCOPED_TRACE("field «" + f.field + "» d=" + std::to_string(f.d));
    double item = real_sentinel;
    ASSERT_EQ(read_real_field(f.field, f.d, item), read_status::ok);
    expect_same_double(item, value_of(f));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace zav
