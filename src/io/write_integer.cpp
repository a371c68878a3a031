// Iw editing: sign and decimal digits right-justified in w characters.
#include <charconv>
#include <cstring>

#include "io/write_number.h"

namespace zav {

void write_integer_field(char* field, int w, std::int32_t value) {
  // The magnitude of the most negative 4-byte value needs 64 bits.
  const std::int64_t wide = value;
  const std::uint64_t magnitude = wide < 0 ? static_cast<std::uint64_t>(-wide)
                                           : static_cast<std::uint64_t>(wide);
  char digits[16];
  const char* const digits_end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const int digit_count = static_cast<int>(digits_end - digits);
  const int needed = digit_count + (value < 0 ? 1 : 0);
  if (needed > w) {
    std::memset(field, '*', static_cast<std::size_t>(w));
    return;
  }
  char* out = field;
  std::memset(out, ' ', static_cast<std::size_t>(w - needed));
  out += w - needed;
  if (value < 0) *out++ = '-';
  std::memcpy(out, digits, static_cast<std::size_t>(digit_count));
}

}  // namespace zav
