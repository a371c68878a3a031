// Fuzz target: one numeric input field, read both as an Iw field and as an
// Fw.d field. Byte 0 chooses d; the remaining bytes are the field's
// characters, so the field's length is its width w.
//
// Beyond "no crash", every verdict the reference of decimal_reference.h
// decides must agree with the editors: a well-formed field is accepted with
// the reference's value (a real bit for bit, any NaN for a NaN), a bad field
// is refused, and a refused field leaves its item as it was.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "decimal_reference.h"
#include "engine_session.h"
#include "io/read_number.h"

namespace zav::fuzzing {

namespace {

// Byte values from 240 on pick one of these; lower ones give d = byte % 24.
constexpr int large_digit_counts[16] = {24,    30,    40,    100,       1000,      9999,
                                        10000, 65535, 99999, 1000000,   123456789, 1 << 30,
                                        0,     1,     4,     2147483647};

int digits_for(std::uint8_t choice) {
  return choice < 240 ? choice % 24 : large_digit_counts[choice - 240];
}

// A value the editors never produce from a field, to see whether a refused
// field left the item alone.
constexpr std::int32_t untouched_integer = 0x5a5a5a5a;
constexpr std::uint64_t untouched_real_bits = 0x7ff4000000000bad;  // a signalling NaN

bool same_real(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void check_integer_field(std::string_view field) {
  std::int32_t item = untouched_integer;
  read_status status = read_integer_field(field, item);
  if (status != read_status::ok) {
    require(item == untouched_integer, "a refused integer field changed its item");
  }
  integer_expectation expected = expected_integer_field(field);
  bool fits = expected.kind == verdict::value &&
              expected.value >= -std::numeric_limits<std::int32_t>::max() &&
              expected.value <= std::numeric_limits<std::int32_t>::max();
  require((status == read_status::ok) == fits,
          "an integer field was accepted or refused against the reference");
  if (fits) require(item == expected.value, "an integer field read a value other than its own");
}

void check_real_field(std::string_view field, int d) {
  double item = std::bit_cast<double>(untouched_real_bits);
  read_status status = read_real_field(field, d, item);
  if (status != read_status::ok) {
    require(std::bit_cast<std::uint64_t>(item) == untouched_real_bits,
            "a refused real field changed its item");
  }
  real_expectation expected = expected_real_field(field, d);
  if (expected.kind == verdict::undecided) return;
  require((status == read_status::ok) == (expected.kind == verdict::value),
          "a real field was accepted or refused against the reference");
  if (expected.kind == verdict::value) {
    require(same_real(item, expected.value),
            "a real field differs from the correctly rounded value of its digits");
  }
}

}  // namespace

}  // namespace zav::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zav::fuzzing;
  if (size == 0) return 0;
  std::string_view field(reinterpret_cast<const char*>(data) + 1, size - 1);
  check_integer_field(field);
  check_real_field(field, digits_for(data[0]));
  return 0;
}
