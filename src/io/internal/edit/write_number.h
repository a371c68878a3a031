#pragma once
// Numeric output editors of the formatted record engine: the integer field
// (Iw), the fixed field (Fw.d) and the exponent field (Ew.d).
//
// Each editor writes exactly w characters to field[0..w-1], with no
// terminator. A value that does not fit fills the field with asterisks.
// Real items of 4 bytes are widened by the caller to the double of the same
// value before they reach these editors.
#include <cstdint>

namespace zav {

// Iw: the digits of the value, right-justified, "-" in front of a negative
// value. Requires w >= 1.
void write_integer_field(char* field, int w, std::int32_t value);

// Fw.d: the value with d places after the decimal point. A value that shows
// only zeros keeps its minus sign only when negative_zero_sign is set.
// Requires w >= 1 and d >= 0.
void write_fixed_field(char* field, int w, int d, double value, bool negative_zero_sign);

// Ew.d: the value as 0.ddd times a power of ten, d significant digits, and a
// four-character exponent. Requires w >= 1 and d >= 1 (the caller rejects an
// E descriptor with d = 0 as a format error).
void write_exp_field(char* field, int w, int d, double value, bool negative_zero_sign);

}  // namespace zav
