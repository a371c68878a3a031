#pragma once
// What a numeric input field must give, worked out without the engine's
// editors, to check them against.
#include <cstdint>
#include <string_view>

namespace zav::fuzzing {

enum class verdict {
  value,      // the field is well formed and gives `value`
  bad,        // the field is not a number
  undecided,  // a form the reference does not judge
};

struct real_expectation {
  verdict kind = verdict::undecided;
  double value = 0.0;
};

// The value of an Fw.d field. The field's digits are gathered into one
// digit string, and the written point, the point implied by d and the
// exponent into one power of ten, so the value is exactly
// "<sign><digits>e<power>", which the standard strtod rounds correctly.
// Infinity and NaN words other than the plain "inf", "infinity" and "nan",
// and powers beyond four digits, are left undecided.
real_expectation expected_real_field(std::string_view field, int d);

struct integer_expectation {
  verdict kind = verdict::undecided;
  std::int64_t value = 0;  // may lie outside the 4-byte range
};

// The value of an Iw field: with every blank removed, an optional sign and
// digits. Only a field of at most 18 digits is decided.
integer_expectation expected_integer_field(std::string_view field);

}  // namespace zav::fuzzing
