// The extended type against the x87 unit, bit for bit. Where long double is
// the x87 format (64-bit significand, 15-bit exponent) the hardware is the
// oracle: a table of targeted cases and a million random operands for every
// operation and conversion. Elsewhere the table alone runs, against the bits
// the x87 unit gave for it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "runtime/extended.h"

namespace zav::testing {
namespace {

// Runs the software arithmetic and a reference side by side on operands held as raw bits. Two
// evaluators of the same shape, computed through extended and hardware through long double, take
// and return stored, so results compare bit by bit, signs of zero and NaN payloads included. The
// table feeds both, while operand_source draws pairs for the random test, the second operand
// usually fitted to the first one's exponent. The hardware side means something only after
// long_double_is_x87 and hardware_rounds_at_64_bits hold. A new enumerator needs a name, a case in
// both evaluators and a place in the random test's list.
enum operation {
  add,
  subtract,
  multiply,
  divide,
  absolute,
  from_double,
  from_float,
  from_int32,
  to_double,
  to_float
};

// Indexed directly by the enumerator's value, so the names must stay in the order of the enum. An
// enumerator inserted in the middle without its name here would mislabel the failures of those
// after it.
const char* const operation_names[] = {"add",       "subtract",    "multiply",   "divide",
                                       "absolute",  "from_double", "from_float", "from_int32",
                                       "to_double", "to_float"};

// A stored extended value (sign and exponent, significand), or the bits of a
// double, float or integer in `low`.
struct stored {
  // Bit 15 is the sign and the low 15 bits are the biased exponent: 0xBFFF is a negative value
  // with exponent 0x3FFF, so with significand 0x8000000000000000 it is -1. It stays 0 when `low`
  // carries a double, float or integer, since those keep their sign inside their own bits.
  std::uint16_t high;
  std::uint64_t low;
  // Compares the bits and not the numbers: +0 and -0 differ, and two NaNs are equal when sign and
  // payload match. A floating-point comparison would get both of these the other way round.
  bool operator==(const stored&) const = default;
};

// The digits are not padded, so {0x0000, 0x1234} prints as 0:1234. The colon keeps the two fields
// apart, so different values cannot give the same text and the tests can compare these strings in
// place of the values, with readable bits in the failure message.
std::string hex(stored x) {
  std::ostringstream text;
  text << std::hex << std::uppercase << x.high << ':' << x.low;
  return text.str();
}

// One row of the table. The operations with a single operand ignore b, which their rows fill with
// zeros. For the from_ conversions a.low holds the source bits, and for the to_ conversions
// expected.low holds the result bits with high left at 0.
struct targeted_case {
  const char* label;
  operation op;
  stored a, b, expected;
};

// Operands built to sit on the edges of rounding and of the ranges; the
// expected bits are what the x87 unit stores for each at 64-bit precision.
// One case a line.
// clang-format off
const targeted_case targeted_cases[] = {
    {"tie, even significand stays", add, {0x3FFF, 0x8000000000000000}, {0x3FBF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}},
    {"tie, odd significand rounds up", add, {0x3FFF, 0x8000000000000001}, {0x3FBF, 0x8000000000000000}, {0x3FFF, 0x8000000000000002}},
    {"tie broken by a bit lost in alignment", add, {0x3FFF, 0x8000000000000000}, {0x3FBF, 0x8000000000000001}, {0x3FFF, 0x8000000000000001}},
    {"tie in a difference, even stays", subtract, {0x3FFF, 0x8000000000000000}, {0x3FBE, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}},
    {"below a tie in a difference, bit lost in alignment", subtract, {0x3FFF, 0x8000000000000000}, {0x3FBE, 0x8000000000000001}, {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3FC0, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000003}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3FC0, 0xFFFFFFFFFFFFFFFF}, {0x3FFE, 0xFFFFFFFFFFFFFFFE}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3FBF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000002}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3FBF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000000}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3FBE, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3FBE, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3FBD, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3FBD, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3F80, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3F80, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3F7F, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3F7F, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3F7E, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3F7E, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x3F37, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x3F37, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", add, {0x3FFF, 0x8000000000000001}, {0x017F, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"alignment shift far beyond the significand", subtract, {0x3FFF, 0x8000000000000001}, {0x017F, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"cancellation to a power of two", subtract, {0x3FFF, 0x8000000000000001}, {0x3FFF, 0x8000000000000000}, {0x3FC0, 0x8000000000000000}},
    {"cancellation across a one-bit alignment", subtract, {0x4000, 0x8000000000000000}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x3FC0, 0x8000000000000000}},
    {"tie after a one-bit alignment", subtract, {0x4000, 0xC000000000000001}, {0x3FFF, 0x8000000000000001}, {0x4000, 0x8000000000000000}},
    {"carry out of the top bit then a tie", add, {0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}, {0x4000, 0xC000000000000000}},
    {"x - x is +0", subtract, {0x4003, 0xA123456789ABCDEF}, {0x4003, 0xA123456789ABCDEF}, {0x0000, 0x0000000000000000}},
    {"(-x) - (-x) is +0", subtract, {0xC003, 0xA123456789ABCDEF}, {0xC003, 0xA123456789ABCDEF}, {0x0000, 0x0000000000000000}},
    {"x + (-x) is +0", add, {0x4003, 0xA123456789ABCDEF}, {0xC003, 0xA123456789ABCDEF}, {0x0000, 0x0000000000000000}},
    {"-0 + -0 is -0", add, {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}},
    {"-0 - +0 is -0", subtract, {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}},
    {"+0 + -0 is +0", add, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"-0 - -0 is +0", subtract, {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"-0 + x", add, {0x8000, 0x0000000000000000}, {0x4003, 0xA123456789ABCDEF}, {0x4003, 0xA123456789ABCDEF}},
    {"+0 - denormal", subtract, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000001234}, {0x8000, 0x0000000000001234}},
    {"difference into the denormal range", subtract, {0x0001, 0x8000000000000000}, {0x0000, 0x0000000000000001}, {0x0000, 0x7FFFFFFFFFFFFFFF}},
    {"denormals summing to the smallest normal", add, {0x0000, 0x4000000000000000}, {0x0000, 0x4000000000000000}, {0x0001, 0x8000000000000000}},
    {"denormal plus normal", add, {0x0000, 0x0000000000000003}, {0x0002, 0x8000000000000001}, {0x0002, 0x8000000000000002}},
    {"overflow of a sum", add, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FFF, 0x8000000000000000}},
    {"half an ulp on the largest value overflows", add, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FBE, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"less than half an ulp on the largest value", add, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FBD, 0xFFFFFFFFFFFFFFFF}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}},
    {"negative overflow", subtract, {0xFFFE, 0xFFFFFFFFFFFFFFFF}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0xFFFF, 0x8000000000000000}},
    {"inf + inf", add, {0x7FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"inf - inf is the default NaN", subtract, {0x7FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"-inf + inf is the default NaN", add, {0xFFFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"inf + 1", add, {0x7FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"1 - inf", subtract, {0x3FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}},
    {"inf - (-inf)", subtract, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"NaN + 1", add, {0x7FFF, 0xC000000000001234}, {0x3FFF, 0x8000000000000000}, {0x7FFF, 0xC000000000001234}},
    {"1 + NaN", add, {0x3FFF, 0x8000000000000000}, {0x7FFF, 0xC000000000001234}, {0x7FFF, 0xC000000000001234}},
    {"1 - (-NaN) keeps the NaN's sign", subtract, {0x3FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000001234}, {0xFFFF, 0xC000000000001234}},
    {"NaN + NaN, larger significand second", add, {0x7FFF, 0xC000000000001234}, {0x7FFF, 0xC000000000005678}, {0x7FFF, 0xC000000000005678}},
    {"NaN - NaN, larger significand first", subtract, {0x7FFF, 0xC000000000005678}, {0xFFFF, 0xC000000000001234}, {0x7FFF, 0xC000000000005678}},
    {"NaNs with equal significands, negative first", add, {0xFFFF, 0xC000000000001234}, {0x7FFF, 0xC000000000001234}, {0x7FFF, 0xC000000000001234}},
    {"NaNs with equal significands, positive first", add, {0x7FFF, 0xC000000000001234}, {0xFFFF, 0xC000000000001234}, {0x7FFF, 0xC000000000001234}},
    {"NaN + inf", add, {0xFFFF, 0xC000000000001234}, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000001234}},
    {"default NaN operand", subtract, {0xFFFF, 0xC000000000000000}, {0x3FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"product tie, odd rounds up", multiply, {0x3FFF, 0x8000000000000001}, {0x3FFF, 0xC000000000000000}, {0x3FFF, 0xC000000000000002}},
    {"product tie, even stays", multiply, {0x3FFF, 0x8000000000000003}, {0x3FFF, 0xC000000000000000}, {0x3FFF, 0xC000000000000004}},
    {"product a hair below a midpoint", multiply, {0x3FFF, 0xFBF0AD43D3052599}, {0x3FFE, 0xAA1B02123C53A157}, {0x3FFF, 0xA768677B23EE1959}},
    {"product a hair above a midpoint", multiply, {0x4000, 0xEAE84003B8EEEF7B}, {0x3FFC, 0xDA13279F76F797B3}, {0x3FFE, 0xC81B5A1BA0ECC3F2}},
    {"product a hair below a midpoint", multiply, {0x4001, 0xCEE3786BD463ECCD}, {0x3FFA, 0x9A76CA8A09C21FFB}, {0x3FFC, 0xF9A9ADF2D5FDC75E}},
    {"product a hair above a midpoint", multiply, {0x4002, 0x937064EBA503A6C9}, {0x3FF8, 0xBCE32718E31B5379}, {0x3FFB, 0xD992BA95FDAF86BD}},
    {"product tie in the denormal range, even stays", multiply, {0x0001, 0x8000000000000001}, {0x3FFE, 0x8000000000000000}, {0x0000, 0x4000000000000000}},
    {"product tie in the denormal range, odd rounds up", multiply, {0x0001, 0x8000000000000003}, {0x3FFE, 0x8000000000000000}, {0x0000, 0x4000000000000002}},
    {"product rounding up to the smallest normal", multiply, {0x0000, 0x7FFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}, {0x0001, 0x8000000000000000}},
    {"product of two small normals into the denormal range", multiply, {0x20BF, 0xB504F333F9DE6484}, {0x1F2F, 0xDDB3D742C265539D}, {0x0000, 0x00004E6238502485}},
    {"smallest denormal halved ties to zero", multiply, {0x0000, 0x0000000000000001}, {0x3FFE, 0x8000000000000000}, {0x0000, 0x0000000000000000}},
    {"smallest denormal times 0.75 rounds up", multiply, {0x0000, 0x0000000000000001}, {0x3FFE, 0xC000000000000000}, {0x0000, 0x0000000000000001}},
    {"negative product underflowing to -0", multiply, {0x8000, 0x0000000000000001}, {0x3FFD, 0x8000000000000000}, {0x8000, 0x0000000000000000}},
    {"denormal times a large number", multiply, {0x0000, 0x0000000000000001}, {0x7FFE, 0x8000000000000000}, {0x3FC1, 0x8000000000000000}},
    {"product overflow", multiply, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x4000, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"product overflow, negative", multiply, {0xFFFE, 0xFFFFFFFFFFFFFFFF}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0xFFFF, 0x8000000000000000}},
    {"-0 * 5", multiply, {0x8000, 0x0000000000000000}, {0x4001, 0xA000000000000000}, {0x8000, 0x0000000000000000}},
    {"0 * -inf is the default NaN", multiply, {0x0000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"-inf * -2", multiply, {0xFFFF, 0x8000000000000000}, {0xC000, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"NaN * 0", multiply, {0xFFFF, 0xC000000000001234}, {0x0000, 0x0000000000000000}, {0xFFFF, 0xC000000000001234}},
    {"quotient a hair below a midpoint", divide, {0x3FFF, 0xC03842113695B5E4}, {0x3FFF, 0xA865972A66355844}, {0x3FFF, 0x921BA7632267706E}},
    {"quotient a hair above a midpoint", divide, {0x4002, 0xB8944D843CDA35C8}, {0x3FFE, 0xDFFBCE5A913BCD8E}, {0x4002, 0xD2F694E4ACB9763F}},
    {"quotient a hair below a midpoint", divide, {0x4005, 0xC05F8594F012DC2B}, {0x3FFD, 0x8D998829DCF3CE16}, {0x4007, 0xADE59E1332552392}},
    {"quotient a hair above a midpoint", divide, {0x4008, 0xE55AC080777B73F7}, {0x3FFC, 0xB3BF58DF06257DE1}, {0x400B, 0xA3536050B2978D07}},
    {"1 / 3", divide, {0x3FFF, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    {"2 / 3 rounds up", divide, {0x4000, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
    {"exact quotient", divide, {0x4000, 0xC000000000000000}, {0x3FFF, 0xC000000000000000}, {0x4000, 0x8000000000000000}},
    {"quotient into the denormal range", divide, {0x0001, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x0000, 0x2AAAAAAAAAAAAAAB}},
    {"quotient deep in the denormal range", divide, {0x0001, 0xF0F0F0F0F0F0F0F0}, {0x403C, 0xAAAAAAAAAAAAAAAB}, {0x0000, 0x0000000000000006}},
    {"smallest denormal / 3 is zero", divide, {0x0000, 0x0000000000000001}, {0x4000, 0xC000000000000000}, {0x0000, 0x0000000000000000}},
    {"smallest denormal / 1.5 rounds up", divide, {0x0000, 0x0000000000000001}, {0x3FFF, 0xC000000000000000}, {0x0000, 0x0000000000000001}},
    {"quotient overflow", divide, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x3FFE, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"1 / smallest denormal overflows", divide, {0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000001}, {0x7FFF, 0x8000000000000000}},
    {"denormal dividend", divide, {0x0000, 0x0000000012345678}, {0x3FFF, 0xC000000000000001}, {0x0000, 0x000000000C22E450}},
    {"1 / -0", divide, {0x3FFF, 0x8000000000000000}, {0x8000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}},
    {"-1 / 0", divide, {0xBFFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}},
    {"0 / 0 is the default NaN", divide, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"inf / -inf is the default NaN", divide, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"-0 / 7", divide, {0x8000, 0x0000000000000000}, {0x4001, 0xE000000000000000}, {0x8000, 0x0000000000000000}},
    {"1 / -inf", divide, {0x3FFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}, {0x8000, 0x0000000000000000}},
    {"-inf / 2", divide, {0xFFFF, 0x8000000000000000}, {0x4000, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}},
    {"NaN / NaN", divide, {0xFFFF, 0xC000000000001234}, {0x7FFF, 0xC000000000005678}, {0x7FFF, 0xC000000000005678}},
    {"inf / NaN", divide, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000001234}, {0xFFFF, 0xC000000000001234}},
    {"abs(-1)", absolute, {0xBFFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x3FFF, 0x8000000000000000}},
    {"abs(-0)", absolute, {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"abs(-inf)", absolute, {0xFFFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"abs(-NaN)", absolute, {0xFFFF, 0xC000000000001234}, {0x0000, 0x0000000000000000}, {0x7FFF, 0xC000000000001234}},
    {"abs(-denormal)", absolute, {0x8000, 0x0000000000001234}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000001234}},
    {"abs(x)", absolute, {0x4003, 0xA123456789ABCDEF}, {0x0000, 0x0000000000000000}, {0x4003, 0xA123456789ABCDEF}},
    {"double tie, even stays", to_double, {0x3FFF, 0x8000000000000400}, {0x0000, 0x0000000000000000}, {0x0000, 0x3FF0000000000000}},
    {"double tie, odd rounds up", to_double, {0x3FFF, 0x8000000000000C00}, {0x0000, 0x0000000000000000}, {0x0000, 0x3FF0000000000002}},
    {"double, a hair above a tie", to_double, {0x3FFF, 0x8000000000000401}, {0x0000, 0x0000000000000000}, {0x0000, 0x3FF0000000000001}},
    {"double, a hair below a tie", to_double, {0x3FFF, 0x80000000000003FF}, {0x0000, 0x0000000000000000}, {0x0000, 0x3FF0000000000000}},
    {"double rounding carries into the exponent", to_double, {0x3FFF, 0xFFFFFFFFFFFFFC00}, {0x0000, 0x0000000000000000}, {0x0000, 0x4000000000000000}},
    {"double subnormal tie, odd rounds up", to_double, {0x3BCD, 0xC000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000002}},
    {"double subnormal tie to zero", to_double, {0x3BCC, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"double, just above half the smallest subnormal", to_double, {0x3BCC, 0x8000000000000001}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000001}},
    {"double subnormal tie, even stays", to_double, {0x3BCE, 0xA000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000002}},
    {"largest subnormal tie rounds to the smallest normal", to_double, {0x3C00, 0xFFFFFFFFFFFFF800}, {0x0000, 0x0000000000000000}, {0x0000, 0x0010000000000000}},
    {"double subnormal with many bits", to_double, {0x3BE5, 0xDEADBEEFCAFEF00D}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000001BD5B7E}},
    {"negative double subnormal", to_double, {0xBBDB, 0x9999999999999999}, {0x0000, 0x0000000000000000}, {0x0000, 0x8000000000004CCD}},
    {"double overflow", to_double, {0x43FF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x7FF0000000000000}},
    {"tie above the largest double overflows", to_double, {0x43FE, 0xFFFFFFFFFFFFFC00}, {0x0000, 0x0000000000000000}, {0x0000, 0x7FF0000000000000}},
    {"just below the tie above the largest double", to_double, {0x43FE, 0xFFFFFFFFFFFFFBFF}, {0x0000, 0x0000000000000000}, {0x0000, 0x7FEFFFFFFFFFFFFF}},
    {"extended denormal to double is zero", to_double, {0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"negative extended denormal to double is -0", to_double, {0x8000, 0x7FFFFFFFFFFFFFFF}, {0x0000, 0x0000000000000000}, {0x0000, 0x8000000000000000}},
    {"largest extended to double", to_double, {0xFFFE, 0xFFFFFFFFFFFFFFFF}, {0x0000, 0x0000000000000000}, {0x0000, 0xFFF0000000000000}},
    {"NaN to double keeps the top of the payload", to_double, {0x7FFF, 0xC123456789ABCDEF}, {0x0000, 0x0000000000000000}, {0x0000, 0x7FF82468ACF13579}},
    {"default NaN to double", to_double, {0xFFFF, 0xC000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0xFFF8000000000000}},
    {"inf to double", to_double, {0xFFFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0xFFF0000000000000}},
    {"-0 to double", to_double, {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x8000000000000000}},
    {"float tie, even stays", to_float, {0x3FFF, 0x8000008000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000003F800000}},
    {"float tie, odd rounds up", to_float, {0x3FFF, 0x8000018000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000003F800002}},
    {"float, a hair above a tie", to_float, {0x3FFF, 0x8000008000000001}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000003F800001}},
    {"float, a hair below a tie", to_float, {0x3FFF, 0x8000007FFFFFFFFF}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000003F800000}},
    {"float subnormal tie, odd rounds up", to_float, {0x3F6A, 0xC000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000002}},
    {"float subnormal tie to zero", to_float, {0x3F69, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"float, just above half the smallest subnormal", to_float, {0x3F69, 0x8000000000000001}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000001}},
    {"largest float subnormal tie rounds to the smallest normal", to_float, {0x3F80, 0xFFFFFF0000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000800000}},
    {"float subnormal with many bits", to_float, {0x3F78, 0xDEADBEEFCAFEF00D}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000006F57}},
    {"float overflow", to_float, {0x407F, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000007F800000}},
    {"tie above the largest float overflows", to_float, {0x407E, 0xFFFFFF8000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000007F800000}},
    {"just below the tie above the largest float", to_float, {0x407E, 0xFFFFFF7FFFFFFFFF}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000007F7FFFFF}},
    {"double-range value to float overflows", to_float, {0x41F3, 0xABCDEF0123456789}, {0x0000, 0x0000000000000000}, {0x0000, 0x000000007F800000}},
    {"double-range value to float underflows", to_float, {0xBE0B, 0xABCDEF0123456789}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000080000000}},
    {"NaN to float keeps the top of the payload", to_float, {0xFFFF, 0xC123456789ABCDEF}, {0x0000, 0x0000000000000000}, {0x0000, 0x00000000FFC12345}},
    {"default NaN to float", to_float, {0xFFFF, 0xC000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x00000000FFC00000}},
    {"double loaded exactly", from_double, {0x0000, 0x3FF0000000000000}, {0x0000, 0x0000000000000000}, {0x3FFF, 0x8000000000000000}},
    {"double loaded exactly", from_double, {0x0000, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}},
    {"double loaded exactly", from_double, {0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000000}, {0x3BCD, 0x8000000000000000}},
    {"double loaded exactly", from_double, {0x0000, 0x800FFFFFFFFFFFFF}, {0x0000, 0x0000000000000000}, {0xBC00, 0xFFFFFFFFFFFFF000}},
    {"double loaded exactly", from_double, {0x0000, 0x0010000000000000}, {0x0000, 0x0000000000000000}, {0x3C01, 0x8000000000000000}},
    {"double loaded exactly", from_double, {0x0000, 0x7FEFFFFFFFFFFFFF}, {0x0000, 0x0000000000000000}, {0x43FE, 0xFFFFFFFFFFFFF800}},
    {"double loaded exactly", from_double, {0x0000, 0x7FF0000000000000}, {0x0000, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"double loaded exactly", from_double, {0x0000, 0xFFF0000000000000}, {0x0000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}},
    {"double loaded exactly", from_double, {0x0000, 0x7FF8000000000001}, {0x0000, 0x0000000000000000}, {0x7FFF, 0xC000000000000800}},
    {"double loaded exactly", from_double, {0x0000, 0x7FF0000000000001}, {0x0000, 0x0000000000000000}, {0x7FFF, 0xC000000000000800}},
    {"double loaded exactly", from_double, {0x0000, 0xFFF4000000000000}, {0x0000, 0x0000000000000000}, {0xFFFF, 0xE000000000000000}},
    {"double loaded exactly", from_double, {0x0000, 0x3FB999999999999A}, {0x0000, 0x0000000000000000}, {0x3FFB, 0xCCCCCCCCCCCCD000}},
    {"float loaded exactly", from_float, {0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000000}, {0x3F6A, 0x8000000000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x00000000807FFFFF}, {0x0000, 0x0000000000000000}, {0xBF80, 0xFFFFFE0000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x000000007F7FFFFF}, {0x0000, 0x0000000000000000}, {0x407E, 0xFFFFFF0000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x000000007F800000}, {0x0000, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x00000000FF800000}, {0x0000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x000000007FC00001}, {0x0000, 0x0000000000000000}, {0x7FFF, 0xC000010000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x000000007F800001}, {0x0000, 0x0000000000000000}, {0x7FFF, 0xC000010000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x0000000080000000}, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}},
    {"float loaded exactly", from_float, {0x0000, 0x000000003DCCCCCD}, {0x0000, 0x0000000000000000}, {0x3FFB, 0xCCCCCD0000000000}},
    {"integer loaded exactly", from_int32, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"integer loaded exactly", from_int32, {0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000000}, {0x3FFF, 0x8000000000000000}},
    {"integer loaded exactly", from_int32, {0x0000, 0x00000000FFFFFFFF}, {0x0000, 0x0000000000000000}, {0xBFFF, 0x8000000000000000}},
    {"integer loaded exactly", from_int32, {0x0000, 0x000000007FFFFFFF}, {0x0000, 0x0000000000000000}, {0x401D, 0xFFFFFFFE00000000}},
    {"integer loaded exactly", from_int32, {0x0000, 0x0000000080000000}, {0x0000, 0x0000000000000000}, {0xC01E, 0x8000000000000000}},
    {"integer loaded exactly", from_int32, {0x0000, 0x0000000000003039}, {0x0000, 0x0000000000000000}, {0x400C, 0xC0E4000000000000}},
    {"integer loaded exactly", from_int32, {0x0000, 0x00000000FFF0BDC0}, {0x0000, 0x0000000000000000}, {0xC012, 0xF424000000000000}},
};
// clang-format on

extended value_of(stored x) { return extended::from_bits(x.high, x.low); }

// Reads both fields back unchanged, so that a result is judged by its stored bits and no rounding
// or formatting comes between the arithmetic and the comparison.
stored stored_of(extended x) { return {x.sign_and_exponent(), x.significand()}; }

// Reinterprets the bits and does not convert a number: 0x3FF0000000000000 becomes 1.0. The high
// field is ignored.
double double_of(stored x) { return std::bit_cast<double>(x.low); }
// The narrowing to 32 bits comes first because bit_cast needs source and target of the same size.
// The upper half of low is dropped, and it is zero in the table's float rows.
float float_of(stored x) { return std::bit_cast<float>(static_cast<std::uint32_t>(x.low)); }
// Goes through the unsigned type so that the upper bit becomes the sign by two's complement. The
// table's 0xFFF0BDC0 is 2^32 - 1000000 and so comes out as -1000000.
std::int32_t int32_of(stored x) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(x.low));
}

// The side under test. Each case rebuilds its operands from bits, applies one operator or
// conversion of extended and stores the result in the layout that hardware() uses for the same
// operation. The two switches must stay in step, or a mismatch would come from the test and not
// from the arithmetic.
stored computed(operation op, stored a, stored b) {
  switch (op) {
    case add:
      return stored_of(value_of(a) + value_of(b));
    case subtract:
      return stored_of(value_of(a) - value_of(b));
    case multiply:
      return stored_of(value_of(a) * value_of(b));
    case divide:
      return stored_of(value_of(a) / value_of(b));
    case absolute:
      // Called without std:: so that overload lookup can find the abs that takes an extended. The
      // hardware side uses std::fabs for the same step.
      return stored_of(abs(value_of(a)));
    case from_double:
      return stored_of(extended(double_of(a)));
    case from_float:
      return stored_of(extended(float_of(a)));
    case from_int32:
      return stored_of(extended(int32_of(a)));
    case to_double:
      // The result is a double, so its 64 bits go into low and high is set to 0, as in the table's
      // to_double rows.
      return {0, std::bit_cast<std::uint64_t>(static_cast<double>(value_of(a)))};
    case to_float:
      // The 32 result bits widen to 64 with zeros above them, so a negative float such as -0 gives
      // 0x0000000080000000 with no sign extension. The table's to_float rows are written the same
      // way.
      return {0, std::bit_cast<std::uint32_t>(static_cast<float>(value_of(a)))};
  }
  // Reached only if op holds a value outside the enumerators, since each case above returns.
  // Leaving out a default label lets the compiler warn when an enumerator has no case.
  return {};
}

// The hardware type as the oracle, where it is the x87 format.
constexpr bool long_double_is_x87 = std::numeric_limits<long double>::digits == 64 &&
                                    std::numeric_limits<long double>::max_exponent == 16384;

// Builds the x87 memory image by hand: eight bytes of significand, then two of sign and exponent,
// in little-endian order. The result is meaningful only where long_double_is_x87 holds. The
// function is still compiled elsewhere, because the tests skip at run time, so it must remain
// valid for other sizes of long double.
long double hardware_value(stored x) {
  // An x87 value uses ten bytes, but long double usually takes 12 or 16 with padding. Zeroing the
  // buffer gives those padding bytes a defined value before they are copied into the result.
  unsigned char bytes[16] = {};
  static_assert(sizeof(long double) <= sizeof bytes);
  std::memcpy(bytes, &x.low, sizeof x.low);
  std::memcpy(bytes + sizeof x.low, &x.high, sizeof x.high);
  long double value;
  // Copies as many bytes as this platform's long double has. The assertion above guarantees that
  // the buffer is large enough for the read.
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The reverse of hardware_value. Only the first ten bytes are taken, so whatever the compiler
// leaves in the padding of a long double cannot cause a false mismatch.
stored hardware_stored(long double value) {
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &value, sizeof value);
  stored x;
  std::memcpy(&x.low, bytes, sizeof x.low);
  std::memcpy(&x.high, bytes + sizeof x.low, sizeof x.high);
  return x;
}

// The reference side, case for case the same as computed(). Operands go in and results come out
// through memory copies, so the only arithmetic applied is the one operation being tested. Callers
// must first make sure that long double has the x87 format and rounds at 64 bits.
stored hardware(operation op, stored a, stored b) {
  switch (op) {
    case add:
      return hardware_stored(hardware_value(a) + hardware_value(b));
    case subtract:
      return hardware_stored(hardware_value(a) - hardware_value(b));
    case multiply:
      return hardware_stored(hardware_value(a) * hardware_value(b));
    case divide:
      return hardware_stored(hardware_value(a) / hardware_value(b));
    case absolute:
      // Clears the sign bit for zeros, infinities and NaNs too. The table expects the same:
      // abs(-NaN) turns 0xFFFF into 0x7FFF and keeps the significand.
      return hardware_stored(std::fabs(hardware_value(a)));
    case from_double:
      // Widening keeps a finite value exactly, but a signalling NaN comes out quiet: the table's
      // 0x7FF0000000000001 becomes 7FFF:C000000000000800, with bit 62 set and the payload bit
      // kept. The software conversion has to reproduce that change.
      return hardware_stored(static_cast<long double>(double_of(a)));
    case from_float:
      return hardware_stored(static_cast<long double>(float_of(a)));
    case from_int32:
      return hardware_stored(static_cast<long double>(int32_of(a)));
    case to_double:
      // Rounds once, straight from the 64-bit significand to the precision of a double. Passing
      // through another format on the way could round twice and change the results at ties.
      return {0, std::bit_cast<std::uint64_t>(static_cast<double>(hardware_value(a)))};
    case to_float:
      return {0, std::bit_cast<std::uint32_t>(static_cast<float>(hardware_value(a)))};
  }
  return {};
}

// The x87 unit rounds to 64 bits only when its precision control says so.
bool hardware_rounds_at_64_bits() {
  // Volatile makes the compiler load both values at run time, so the sum is really done by the
  // unit and not folded during compilation. The small term 2^-63 is the last place of 1.0 in a
  // 64-bit significand.
  volatile long double one = 1.0L, tiny = 0x1p-63L;
  // At 64 bits 1 + 2^-63 is exact, with significand 0x8000000000000001, and taking 1 away leaves
  // 2^-63. At 53 bits the sum rounds back to 1 and the difference is 0. The grouping matters:
  // cancelling the ones first would give 2^-63 at either precision.
  return (one + tiny) - one == tiny;
}

// The biased exponent of values from 1 up to 2, equal to the 0x3FFF seen in the table. Exponents
// in operand_source are biased ones unless a parameter says otherwise, so this is added to turn a
// plain power of two into a stored exponent.
constexpr int bias = 16383;
// The x87 format stores the leading one of the significand explicitly, unlike float and double.
// Normal values, infinities and NaNs must have it set, while a denormal has it clear and an
// exponent of 0.
constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;

// Random operands with a wide spread of exponents, significands dense or
// sparse in ones so that results land on and near rounding boundaries, and
// pairs whose exponents make sums align, and products and quotients reach
// the denormal range or overflow.
class operand_source {
 public:
  // The output of mt19937_64 is fixed by the standard, so the same seed repeats the same operands
  // and a failing run can be reproduced.
  explicit operand_source(std::uint64_t seed) : random_(seed) {}

  // Draws the first operand in the form the operation expects: raw bits in low for the from_
  // conversions, otherwise an extended value. The narrowing conversions get exponents gathered
  // around the limits of the target format, where rounding, overflow and subnormal results happen.
  stored operand(operation op) {
    switch (op) {
      case from_double:
        return {0, double_bits()};
      case from_float:
        return {0, float_bits()};
      case from_int32:
        return {0, static_cast<std::uint32_t>(random_() >> (random_() % 33))};
      case to_double:
        // The largest double has exponent 1023 and the smallest subnormal is 2^-1074. Going two
        // further, to 2^-1076, takes in the tie at 2^-1075 and values that must round to zero.
        return near_range(1023, 1074 + 2);
      case to_float:
        // The same limits for a float: largest exponent 127 and smallest subnormal 2^-149, with
        // the depth extended to 2^-151 so that values below half the smallest subnormal also
        // occur.
        return near_range(127, 149 + 2);
      default:
        return any_extended();
    }
  }

  // Draws the second operand with an exponent chosen against that of a, since two independent
  // draws would seldom put a quotient at the edge of the range. It may ask for an exponent outside
  // the format, which finite() turns into a denormal, a zero or an infinity. Operations with one
  // operand get a partner as well, which both evaluators ignore but which still advances the
  // generator.
  stored partner(operation op, stored a) {
    // The mask removes the sign, which would otherwise add 0x8000 to the exponent and spoil the
    // sums below.
    const int a_exponent = a.high & 0x7FFF;
    const int choice = static_cast<int>(random_() % 8);
    // An exponent of 0 means zero or a denormal and 0x7FFF an infinity or a NaN. Neither gives a
    // useful exponent to aim from, so the partner is then unrestricted. One draw in eight does the
    // same for ordinary values, which keeps specials paired with them.
    if (choice == 0 || a_exponent == 0 || a_exponent == 0x7FFF) return any_extended();
    switch (op) {
      case add:
      case subtract:
        // Mostly overlapping, sometimes just past the end of the significand.
        if (choice == 1) return finite(a_exponent - 64 + spread(2));
        // The gap can be up to 140 either way, more than twice the 64-bit significand. The smaller
        // operand may therefore overlap the larger, lie just past its end or be so far down that
        // it can only influence rounding, and either operand can be the larger one.
        return finite(a_exponent + spread(140));
      case multiply:
        if (choice == 1) return finite(2 * bias - 1 - a_exponent + spread(3));
        // Aims the product at the edge of the denormal range. Its biased exponent is about the sum
        // of both minus bias: with a at 10000 the partner is 6383 + d, so the product lands near
        // d, from -70 to 70, where values below 1 are denormal or vanish.
        if (choice <= 3) return finite(bias - a_exponent + spread(70));
        return any_extended();
      case divide:
        // Aims at overflow. The quotient's biased exponent is about a - b + bias: with a at 20000
        // the partner is 3618 + d, which gives 32765 - d. The largest finite exponent is 32766, so
        // a negative d pushes the result over the edge and a positive one keeps it inside.
        if (choice == 1) return finite(a_exponent - bias + 1 + spread(3));
        // Aims at the denormal range: a - b + bias comes to -d, so the quotient's biased exponent
        // runs from -70 to 70. If a is already above 1 or so, the partner's exponent can pass the
        // top of the format and finite() then returns an infinity.
        if (choice <= 3) return finite(a_exponent + bias + spread(70));
        return any_extended();
      default:
        return any_extended();
    }
  }

 private:
  bool sign() { return (random_() & 1) != 0; }

  // A whole number from -width to width, both included: width 3 gives a remainder from 0 to 6 and
  // so -3 to 3. The cast to int must come before the subtraction, because the remainder is
  // unsigned and would wrap round in place of going negative.
  int spread(int width) { return static_cast<int>(random_() % (2 * width + 1)) - width; }

  // Four draws in ten keep plain random bits and the other six reshape them into patterns with
  // long runs of zeros or ones. Plain random bits alone would almost never give exact ties, long
  // carries or deep cancellation, because these need many neighbouring bits to agree.
  std::uint64_t significand() {
    std::uint64_t bits = random_();
    switch (random_() % 10) {
      case 0:
        // A bit survives only if it is set in all three random words, so about one in eight is a
        // one.
        bits &= random_() & random_();
        break;  // few ones
      case 1:
        // The opposite mix: a bit stays zero only if it is zero in all three words, about one in
        // eight. Such values often carry a long way when rounded up.
        bits |= random_() | random_();
        break;  // few zeros
      case 2:
        bits = 0;
        break;  // a power of two
      case 3:
        bits >>= random_() % 64;
        break;  // ones only at the low end
      case 4:
        // The shift brings in zeros at the top and the complement turns them into ones. A shift of
        // 60 gives sixty ones followed by four random bits, close to the next power of two.
        bits = ~(bits >> (random_() % 64));
        break;  // a run of ones, then anything
      case 5:
        bits &= 3;
        break;  // a bit or two at the very end
      default:
        break;
    }
    // Set for each pattern above, so the result is a valid significand for a normal number even
    // when the bits were cleared to 0, which then gives exactly 0x8000000000000000. finite()
    // relies on this to know where the leading bit is before it shifts.
    return bits | integer_bit;
  }

  // A finite value whose leading bit has the biased exponent given: below 1
  // it is a denormal or zero, above the range an infinity.
  stored finite(int exponent) {
    const std::uint16_t sign_bit = sign() ? 0x8000 : 0;
    // An infinity has the integer bit set and nothing below it. Any other bit here would make the
    // value a NaN.
    if (exponent >= 0x7FFF) return {static_cast<std::uint16_t>(sign_bit | 0x7FFF), integer_bit};
    if (exponent >= 1) return {static_cast<std::uint16_t>(sign_bit | exponent), significand()};
    // Stored exponent 0 has the same scale as exponent 1, so a leading bit wanted at exponent 0
    // must move down one place, and at -62 by 63 places, which leaves just the lowest bit set.
    const int shift = 1 - exponent;
    // From 64 places on no bit is left, and shifting a 64-bit value that far is undefined in C++,
    // so zero is given directly. The sign is kept, so this also yields -0.
    return {sign_bit, shift >= 64 ? 0 : significand() >> shift};
  }

  // Zeros, infinities and NaNs in equal shares, each with a random sign. These follow their own
  // rules for the sign and for which NaN is passed on, and the exponent-based draws do not produce
  // NaNs.
  stored special() {
    const std::uint16_t sign_bit = sign() ? 0x8000 : 0;
    switch (random_() % 3) {
      case 0:
        return {sign_bit, 0};
      case 1:
        return {static_cast<std::uint16_t>(sign_bit | 0x7FFF), integer_bit};
      default:
        // Bit 62 marks the NaN as quiet, and shifting the random word by two keeps the payload
        // clear of both top bits. Signalling NaNs enter the random test through double_bits and
        // float_bits.
        return {static_cast<std::uint16_t>(sign_bit | 0x7FFF),
                integer_bit | (integer_bit >> 1) | (random_() >> 2)};
    }
  }

  // The general mix, out of 32 draws: one special value, three at or below the denormal edge, four
  // from anywhere in the normal range and 24 within 40 powers of two of 1. The large last share
  // keeps most sums and products finite, so that their rounding is what gets tested.
  stored any_extended() {
    const int choice = static_cast<int>(random_() % 32);
    if (choice == 0) return special();
    // Exponents from 0 down to -63. The first gives a denormal with bit 62 leading, -62 leaves
    // only the lowest bit, and -63 comes out as zero.
    if (choice <= 3) return finite(-static_cast<int>(random_() % 64));
    // The remainder goes up to 0x7FFD, so the exponent covers 1 to 0x7FFE: the whole normal range
    // with neither denormals nor infinities.
    if (choice <= 7) return finite(1 + static_cast<int>(random_() % 0x7FFE));
    return finite(bias + spread(40));
  }

  // Around the normal range of a format: its overflow edge, its subnormal
  // range and below it, or anywhere.
  stored near_range(int max_exponent, int subnormal_depth) {
    switch (random_() % 4) {
      case 0:
        // For a double the centre is 16383 + 1023 = 0x43FE, the exponent of the largest double in
        // the table. Three either side gives values that fit, values that overflow and some that
        // overflow only through rounding.
        return finite(bias + max_exponent + spread(3));
      case 1:
        // Starts at the depth given and climbs through the subnormals into the lowest normals. For
        // a double the remainder is 0 to 60, so the values run from 2^-1076 to 2^-1016, across the
        // smallest normal at 2^-1022. For a float they run from 2^-151 to 2^-120, across 2^-126.
        return finite(bias - subnormal_depth +
                      static_cast<int>(random_() % (subnormal_depth - max_exponent + 8)));
      case 2:
        // Wide enough to pass both ends of the target format: for a float the exponents reach 278
        // either way, so many of these must become infinity or zero.
        return finite(bias + spread(max_exponent + subnormal_depth));
      default:
        return any_extended();
    }
  }

  // Draws bit patterns, not numbers, so every sign, exponent and fraction can occur. Plain random
  // bits would give an all-zero or all-one exponent only about once in a thousand, so two draws in
  // eight force one or the other.
  std::uint64_t double_bits() {
    const std::uint64_t bits = random_();
    switch (random_() % 8) {
      case 0:
        // Clears the 11 exponent bits and keeps the sign and the 52 fraction bits. Loading such a
        // value into the wider format has to normalise it, as in the table's 1 to
        // 3BCD:8000000000000000.
        return bits & 0x800FFFFFFFFFFFFFu;  // subnormal
      case 1:
        // Sets the whole exponent and leaves the fraction random, so nearly all of these are NaNs,
        // quiet or signalling according to the top fraction bit.
        return bits | 0x7FF0000000000000u;  // NaN or infinity
      default:
        return bits;
    }
  }

  // The float counterpart of double_bits: the first mask clears the eight exponent bits to give a
  // subnormal or a zero, and the second sets them all to give a NaN or an infinity.
  std::uint32_t float_bits() {
    const auto bits = static_cast<std::uint32_t>(random_());
    switch (random_() % 8) {
      case 0:
        return bits & 0x807FFFFFu;
      case 1:
        return bits | 0x7F800000u;
      default:
        return bits;
    }
  }

  // The one state that all the draws share. Adding, removing or reordering a draw anywhere in the
  // class changes every operand after it, although the seed stays the same.
  std::mt19937_64 random_;
};

// Needs no hardware support and so runs on every platform. It compares the hex text, so a failure
// prints both bit patterns, and the message adds the operands because several rows share a label.
TEST(ExtendedType, TargetedCasesGiveTheRecordedBits) {
  for (const targeted_case& c : targeted_cases) {
    EXPECT_EQ(hex(computed(c.op, c.a, c.b)), hex(c.expected))
        << operation_names[c.op] << ": " << c.label << " (" << hex(c.a) << ", " << hex(c.b) << ")";
  }
}

// Tests the table itself and never calls extended. If this passes and the test above fails, the
// fault lies in the software type. If this one fails, look first at the row or at the hardware
// conversions.
TEST(ExtendedType, RecordedBitsAreTheHardwareResults) {
  if (!long_double_is_x87) GTEST_SKIP() << "long double is not the x87 format here";
  // A fatal assertion, so the test stops here when the unit rounds to fewer bits. Otherwise rows
  // that depend on the last bits would fail for a reason that has nothing to do with the recorded
  // values.
  ASSERT_TRUE(hardware_rounds_at_64_bits());
  for (const targeted_case& c : targeted_cases) {
    EXPECT_EQ(hex(hardware(c.op, c.a, c.b)), hex(c.expected))
        << operation_names[c.op] << ": " << c.label;
  }
}

TEST(ExtendedType, RandomOperandsAgreeWithTheHardware) {
  if (!long_double_is_x87) GTEST_SKIP() << "long double is not the x87 format here";
  ASSERT_TRUE(hardware_rounds_at_64_bits());
  constexpr int operands_per_operation = 1'000'000;
  // A single source serves all the operations in turn, so the operands of one depend on how many
  // draws came before it. Changing the count or the order of the list below gives the later
  // operations different operands.
  operand_source source(20261217);
  for (operation op : {add, subtract, multiply, divide, absolute, from_double, from_float,
                       from_int32, to_double, to_float}) {
    int mismatches = 0;
    for (int i = 0; i < operands_per_operation; ++i) {
      const stored a = source.operand(op);
      // Must come after a, because the partner's exponent is worked out from it.
      const stored b = source.partner(op, a);
      const stored expected = hardware(op, a, b);
      const stored actual = computed(op, a, b);
      if (actual == expected) continue;
      // Only the first five mismatches of an operation are printed, but the counting goes on. One
      // broken rounding rule could otherwise fill the log with a great many lines.
      if (++mismatches <= 5) {
        ADD_FAILURE() << operation_names[op] << "(" << hex(a) << ", " << hex(b) << ") gave "
                      << hex(actual) << ", the hardware " << hex(expected);
      }
    }
    // Outside the inner loop, so it gives the total for the operation: seven mismatches show as
    // five detailed failures and then a count of 7 against 0. It does not stop the test, and the
    // remaining operations are still run.
    EXPECT_EQ(mismatches, 0) << operation_names[op];
  }
}

}  // namespace
}  // namespace zav::testing
