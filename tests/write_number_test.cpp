// Fields written by the numeric output editors, checked against hand-worked
// fields. Where a value's exact binary expansion matters it is quoted next to
// the case.
#include "io/internal/edit/write_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "support/real_descriptor.h"

namespace {

using namespace zav::testing;

constexpr bool kNegativeZeroSign = true;  // as the program runs
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string edit_integer(int w, std::int32_t value) {
  std::string field(static_cast<std::size_t>(w), '?');
  zav::write_integer_field(field.data(), w, value);
  return field;
}

double widened_float(float value) { return static_cast<double>(value); }

struct real_case {
  real_descriptor descriptor;
  double value;
  const char* expected;
};

void expect_fields(const real_case* first, const real_case* last, bool negative_zero_sign) {
  for (const real_case* c = first; c != last; ++c) {
    EXPECT_EQ(edit_real(c->descriptor, c->value, negative_zero_sign), c->expected)
        << name_of(c->descriptor) << " of " << c->value;
  }
}

template <std::size_t N>
void expect_fields(const real_case (&cases)[N], bool negative_zero_sign = kNegativeZeroSign) {
  expect_fields(cases, cases + N, negative_zero_sign);
}

// ---------------------------------------------------------------------------
// The program's descriptors over one set of values.

constexpr int kColumnCount = 8;
const double kColumnValue[kColumnCount] = {0.5,     -0.5, 123456.789, 1.0E-7,
                                           -1.0E-7, 0.0,  -0.0,       2.0 / 3.0};
constexpr int kMinusTinyColumn = 4;
constexpr int kNegativeZeroColumn = 6;

struct descriptor_row {
  real_descriptor descriptor;
  const char* expected[kColumnCount];  // with negative_zero_sign set
};

const descriptor_row kProgramDescriptors[] = {
    {F(12, 5),
     {"     0.50000", "    -0.50000", "123456.78900", "     0.00000", "    -0.00000",
      "     0.00000", "    -0.00000", "     0.66667"}},
    {F(9, 5),
     {"  0.50000", " -0.50000", "*********", "  0.00000", " -0.00000", "  0.00000", " -0.00000",
      "  0.66667"}},
    {F(9, 7),
     {"0.5000000", "-.5000000", "*********", "0.0000001", "-.0000001", "0.0000000", "-.0000000",
      "0.6666667"}},
    {F(12, 8),
     {"  0.50000000", " -0.50000000", "************", "  0.00000010", " -0.00000010",
      "  0.00000000", " -0.00000000", "  0.66666667"}},
    {F(11, 8),
     {" 0.50000000", "-0.50000000", "***********", " 0.00000010", "-0.00000010", " 0.00000000",
      "-0.00000000", " 0.66666667"}},
    {F(11, 7),
     {"  0.5000000", " -0.5000000", "***********", "  0.0000001", " -0.0000001", "  0.0000000",
      " -0.0000000", "  0.6666667"}},
    {F(11, 6),
     {"   0.500000", "  -0.500000", "***********", "   0.000000", "  -0.000000", "   0.000000",
      "  -0.000000", "   0.666667"}},
    {F(12, 6),
     {"    0.500000", "   -0.500000", "************", "    0.000000", "   -0.000000",
      "    0.000000", "   -0.000000", "    0.666667"}},
    {F(10, 4),
     {"    0.5000", "   -0.5000", "**********", "    0.0000", "   -0.0000", "    0.0000",
      "   -0.0000", "    0.6667"}},
    {E(11, 6),
     {".500000E+00", "***********", ".123457E+06", ".100000E-06", "***********", ".000000E+00",
      "***********", ".666667E+00"}},
    {E(12, 6),
     {"0.500000E+00", "-.500000E+00", "0.123457E+06", "0.100000E-06", "-.100000E-06",
      "0.000000E+00", "-.000000E+00", "0.666667E+00"}},
};

// With negative_zero_sign clear, a field that shows only zeros loses its
// minus sign, while one that shows a nonzero digit keeps it.
struct sign_clear_row {
  real_descriptor descriptor;
  const char* minus_tiny;     // -1.0E-7
  const char* negative_zero;  // -0.0
};

const sign_clear_row kSignClearFields[] = {
    {F(12, 5), "     0.00000", "     0.00000"}, {F(9, 5), "  0.00000", "  0.00000"},
    {F(9, 7), "-.0000001", "0.0000000"},        {F(12, 8), " -0.00000010", "  0.00000000"},
    {F(11, 8), "-0.00000010", " 0.00000000"},   {F(11, 7), " -0.0000001", "  0.0000000"},
    {F(11, 6), "   0.000000", "   0.000000"},   {F(12, 6), "    0.000000", "    0.000000"},
    {F(10, 4), "    0.0000", "    0.0000"},     {E(11, 6), "***********", ".000000E+00"},
    {E(12, 6), "-.100000E-06", "0.000000E+00"},
};

TEST(WriteNumberProgramDescriptors, EveryValueWithNegativeZeroSign) {
  for (const descriptor_row& row : kProgramDescriptors) {
    for (int column = 0; column < kColumnCount; ++column) {
      EXPECT_EQ(edit_real(row.descriptor, kColumnValue[column], kNegativeZeroSign),
                row.expected[column])
          << name_of(row.descriptor) << " of " << kColumnValue[column];
    }
  }
}

TEST(WriteNumberProgramDescriptors, EveryValueWithoutNegativeZeroSign) {
  ASSERT_EQ(std::size(kSignClearFields), std::size(kProgramDescriptors));
  for (std::size_t r = 0; r < std::size(kProgramDescriptors); ++r) {
    const descriptor_row& row = kProgramDescriptors[r];
    const sign_clear_row& clear = kSignClearFields[r];
    ASSERT_EQ(name_of(clear.descriptor), name_of(row.descriptor));
    for (int column = 0; column < kColumnCount; ++column) {
      const char* expected = column == kMinusTinyColumn      ? clear.minus_tiny
                             : column == kNegativeZeroColumn ? clear.negative_zero
                                                             : row.expected[column];
      EXPECT_EQ(edit_real(row.descriptor, kColumnValue[column], !kNegativeZeroSign), expected)
          << name_of(row.descriptor) << " of " << kColumnValue[column];
    }
  }
}

// ---------------------------------------------------------------------------
// Rounding at the last place of an F field: halves away from zero.

TEST(WriteFixedField, RoundsHalvesAwayFromZeroAndCarries) {
  const real_case cases[] = {
      // 0.03125 is exact: a true halfway case at 4 places.
      {F(10, 4), 0.03125, "    0.0313"},
      {F(10, 4), -0.03125, "   -0.0313"},
      // Exact halves with no places.
      {F(5, 0), 2.5, "   3."},
      {F(5, 0), 0.5, "   1."},
      {F(5, 0), -0.5, "  -1."},
      {F(5, 0), 0.7, "   1."},
      {F(5, 0), 0.3, "   0."},
      // 9.99999960000000065... carries into a new place before the point.
      {F(9, 5), 9.9999996, " 10.00000"},
      // 999.99999500000001262... rounds to 1000.00000, ten characters.
      {F(9, 5), 999.999995, "*********"},
      // 0.0960000000000000019... carries into a place taken from the zeros.
      {F(6, 2), 0.096, "  0.10"},
  };
  expect_fields(cases);
}

TEST(WriteFixedField, FirstDigitJustPastTheLastPlace) {
  const real_case cases[] = {
      // 0.05000000000000000277...: its first digit, 5, follows the only place.
      {F(4, 1), 0.05, " 0.1"},
      {F(4, 1), -0.05, "-0.1"},
      // 0.04999999999999999...: first digit 4.
      {F(4, 1), 0.049999999999999996, " 0.0"},
      // First digit two places past the last one: never rounds up.
      {F(4, 1), 0.0099, " 0.0"},
  };
  expect_fields(cases);
}

TEST(WriteFixedField, RoundingToZeroKeepsTheSignOnlyWhenAsked) {
  const real_case with_sign[] = {
      {F(9, 5), -0.0000049, " -0.00000"},
      {F(9, 5), -0.0000051, " -0.00001"},
      {F(9, 5), 0.0000049, "  0.00000"},
      {F(3, 0), -0.3, "-0."},
  };
  expect_fields(with_sign);
  const real_case without_sign[] = {
      {F(9, 5), -0.0000049, "  0.00000"},
      {F(9, 5), -0.0000051, " -0.00001"},
      {F(3, 0), -0.3, " 0."},
  };
  expect_fields(without_sign, !kNegativeZeroSign);
}

TEST(WriteFixedField, LeadingZeroOnlyWhenThereIsRoom) {
  const real_case cases[] = {
      {F(9, 7), -0.5, "-.5000000"},
      {F(10, 7), -0.5, "-0.5000000"},
      {F(8, 7), 0.25, ".2500000"},
      {F(2, 0), 0.3, "0."},
  };
  expect_fields(cases);
}

TEST(WriteFixedField, FieldTooNarrowIsAsterisks) {
  const real_case cases[] = {
      {F(12, 5), 1.0E300, "************"},
      {F(10, 4), -1234.5, "-1234.5000"},
      {F(10, 4), -12345.5, "**********"},
      {F(8, 7), -0.25, "********"},
      // A field of one character, or of two with a sign, holds no digit.
      {F(1, 0), 0.3, "*"},
      {F(1, 0), 0.0, "*"},
      {F(2, 0), -0.3, "**"},
      {F(2, 0), 7.0, "7."},
  };
  expect_fields(cases);
}

TEST(WriteFixedField, FourByteItemsShowTheirOwnBinaryValue) {
  const real_case cases[] = {
      // The float nearest 8.123 is 8.12300014495849609375.
      {F(11, 7), widened_float(8.123F), "  8.1230001"},
      {F(11, 6), widened_float(8.123F), "   8.123000"},
      // The float nearest 0.1 is 0.100000001490116119384765625.
      {F(11, 7), widened_float(0.1F), "  0.1000000"},
      {F(12, 9), widened_float(0.1F), " 0.100000001"},
  };
  expect_fields(cases);
}

// Beyond the program's own descriptors: many places, where the 40 significant
// digits and their own rounding show.
TEST(WriteFixedField, FortySignificantDigitsThenZeros) {
  // 0.1 is 0.1000000000000000055511151231257827021181583404541015625; to 40
  // significant digits 0.1000000000000000055511151231257827021182.
  EXPECT_EQ(
      edit_real(F(60, 50), 0.1, kNegativeZeroSign),
      std::string(8, ' ') + "0.1000000000000000055511151231257827021182" + std::string(10, '0'));
  // 30 places cut those 40 digits after ...123125 (next digit 7).
  EXPECT_EQ(edit_real(F(34, 30), 0.1, kNegativeZeroSign), "  0.100000000000000005551115123126");
  // 1.0E40 is 10000000000000000303786028427003666890752: the 40 digits end in
  // ...075, and the 41st place before the point reads 0.
  EXPECT_EQ(edit_real(F(45, 2), 1.0E40, kNegativeZeroSign),
            " 10000000000000000303786028427003666890750.00");
  // 3 x 2^-57 is 0.20816681711721685132943093776702880859375E-16, 41
  // significant digits ending in 75: a tie at 40 digits, which goes to the
  // even digit 8.
  const double three_times_two_to_minus_57 = 3 * std::ldexp(1.0, -57);
  EXPECT_EQ(edit_real(F(60, 57), three_times_two_to_minus_57, kNegativeZeroSign),
            " 0." + std::string(16, '0') + "2081668171172168513294309377670288085938" + "0");
  // 87 x 2^-59 is 0.15092094240998221721383742988109588623046875E-15. Its
  // 40th digit, 4, rounds up to 5 in the 40-digit string, and cutting that
  // string after 39 digits rounds up once more: the field ends in ...231,
  // where the exact value would round to ...230.
  const double eighty_seven_times_two_to_minus_59 = 87 * std::ldexp(1.0, -59);
  EXPECT_EQ(edit_real(F(60, 54), eighty_seven_times_two_to_minus_59, kNegativeZeroSign),
            "    0." + std::string(15, '0') + "150920942409982217213837429881095886231");
}

TEST(WriteFixedField, RoundsFromFortyDigitsAtManyPlaces) {
  const real_case with_sign[] = {
      // 5.99999999999999982...E-21: its first digit, 5, follows the 20th place.
      {F(25, 20), 6.0E-21, "   0.00000000000000000001"},
      {F(25, 20), -6.0E-21, "  -0.00000000000000000001"},
      // 3.99999999999999963...E-21: first digit 3.
      {F(25, 20), 4.0E-21, "   0.00000000000000000000"},
      {F(25, 20), -4.0E-21, "  -0.00000000000000000000"},
      // The double below 1.0E-4 is 0.0000999999999999999912396...: at 19
      // places the carry runs through every nine.
      {F(22, 19), 9.999999999999999E-5, " 0.0001000000000000000"},
  };
  expect_fields(with_sign);
  const real_case without_sign[] = {
      {F(25, 20), -6.0E-21, "  -0.00000000000000000001"},
      {F(25, 20), -4.0E-21, "   0.00000000000000000000"},
  };
  expect_fields(without_sign, !kNegativeZeroSign);
}

TEST(WriteFixedField, VeryWideField) {
  const int w = 1000000;
  const std::string field = edit_real(F(w, 2), -1.5, kNegativeZeroSign);
  ASSERT_EQ(field.size(), static_cast<std::size_t>(w));
  EXPECT_EQ(field.find_first_not_of(' '), static_cast<std::size_t>(w - 5));
  EXPECT_EQ(field.substr(w - 5), "-1.50");
}

// ---------------------------------------------------------------------------
// E fields.

TEST(WriteExpField, DigitsRoundHalvesToEven) {
  const real_case cases[] = {
      // 0.0009765625 = 2^-10 is exact; its seventh digit is a 5 that ends it.
      {E(12, 6), 0.0009765625, "0.976562E-03"},
      // 0.00097656349999999990...: a hair below the halfway point.
      {E(12, 6), 0.0009765635, "0.976563E-03"},
      // 9999999.5 is exact: its digits round up into a new power of ten.
      {E(12, 6), 9999999.5, "0.100000E+08"},
      {E(11, 6), 0.0123456789, ".123457E-01"},
  };
  expect_fields(cases);
}

TEST(WriteExpField, NoLeadingZeroWhenFull) {
  const real_case cases[] = {
      {E(11, 6), 0.0123456789, ".123457E-01"},
      {E(11, 6), -0.0123456789, "***********"},
      {E(12, 6), -0.5, "-.500000E+00"},
      {E(13, 6), -0.5, "-0.500000E+00"},
  };
  expect_fields(cases);
}

TEST(WriteExpField, ThreeDigitExponentsDropTheLetter) {
  const real_case cases[] = {
      {E(12, 6), 1.0E-150, "0.100000-149"},
      // The smallest positive double is 4.9406564584124654...E-324.
      {E(11, 6), std::numeric_limits<double>::denorm_min(), ".494066-323"},
      // The largest double is 1.7976931348623157...E+308.
      {E(12, 6), std::numeric_limits<double>::max(), "0.179769+309"},
      {E(12, 6), 1.0E99, "0.100000+100"},
      {E(12, 6), 1.0E98, "0.100000E+99"},
      {E(12, 6), 1.0E-99, "0.100000E-98"},
  };
  expect_fields(cases);
}

TEST(WriteExpField, MoreThanFortyDigitsEndInZeros) {
  // 0.1 to 40 significant digits is 0.1000000000000000055511151231257827021182.
  EXPECT_EQ(edit_real(E(52, 45), 0.1, kNegativeZeroSign),
            " 0.1000000000000000055511151231257827021182" + std::string(5, '0') + "E+00");
}

TEST(WriteExpField, FourByteItems) {
  const real_case cases[] = {
      {E(14, 8), widened_float(8.123F), "0.81230001E+01"},
      {E(15, 9), widened_float(0.1F), "0.100000001E+00"},
  };
  expect_fields(cases);
}

// ---------------------------------------------------------------------------
// Infinity and NaN, the same in F and E fields.

struct non_finite_row {
  int w;
  const char* positive_infinity;
  const char* negative_infinity;
  const char* nan;
};

const non_finite_row kNonFiniteFields[] = {
    {1, "*", "*", "*"},
    {2, "**", "**", "**"},
    {3, "Inf", "***", "NaN"},
    {4, " Inf", "-Inf", " NaN"},
    {7, "    Inf", "   -Inf", "    NaN"},
    {8, "Infinity", "    -Inf", "     NaN"},
    {9, " Infinity", "-Infinity", "      NaN"},
    {11, "   Infinity", "  -Infinity", "        NaN"},
    {12, "    Infinity", "   -Infinity", "         NaN"},
};

TEST(WriteRealField, InfinityAndNaNByWidth) {
  for (const real_kind kind : {real_kind::fixed, real_kind::exponent}) {
    for (const non_finite_row& row : kNonFiniteFields) {
      const real_descriptor descriptor{kind, row.w, 5};
      EXPECT_EQ(edit_real(descriptor, kInfinity, kNegativeZeroSign), row.positive_infinity)
          << name_of(descriptor);
      EXPECT_EQ(edit_real(descriptor, -kInfinity, kNegativeZeroSign), row.negative_infinity)
          << name_of(descriptor);
      EXPECT_EQ(edit_real(descriptor, kNaN, kNegativeZeroSign), row.nan) << name_of(descriptor);
      EXPECT_EQ(edit_real(descriptor, -kNaN, kNegativeZeroSign), row.nan) << name_of(descriptor);
    }
  }
}

TEST(WriteRealField, InfinityAndNaNInTheProgramsFields) {
  const real_case cases[] = {
      {F(11, 6), kInfinity, "   Infinity"}, {F(11, 6), -kInfinity, "  -Infinity"},
      {F(11, 6), kNaN, "        NaN"},      {F(9, 5), -kInfinity, "-Infinity"},
      {F(9, 5), kInfinity, " Infinity"},    {E(12, 6), -kInfinity, "   -Infinity"},
  };
  expect_fields(cases);
}

// ---------------------------------------------------------------------------
// I fields.

TEST(WriteIntegerField, DigitsSignAndOverflow) {
  struct integer_case {
    int w;
    std::int32_t value;
    const char* expected;
  };
  const integer_case cases[] = {
      {2, 3, " 3"},
      {2, -5, "-5"},
      {2, -10, "**"},
      {3, 4, "  4"},
      {3, -10, "-10"},
      {3, 0, "  0"},
      {4, 10, "  10"},
      {4, 0, "   0"},
      {4, 10000, "****"},
      {1, 0, "0"},
      {1, -1, "*"},
      {10, 2147483647, "2147483647"},
      {11, -2147483647 - 1, "-2147483648"},
      {10, -2147483647 - 1, "**********"},
      {6, -42, "   -42"},
  };
  for (const integer_case& c : cases) {
    EXPECT_EQ(edit_integer(c.w, c.value), c.expected) << "I" << c.w << " of " << c.value;
  }
}

}  // namespace
