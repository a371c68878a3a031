// Iw editing: sign and decimal digits right-justified in w characters.
#include "io/internal/edit/short_copy.h"
#include "io/internal/edit/write_number.h"

namespace zav {

void write_integer_field(char* field, int w, std::int32_t value) {
  // The magnitude of the most negative 4-byte value needs 64 bits.
  const std::int64_t wide = value;
  std::uint64_t magnitude =
      wide < 0 ? static_cast<std::uint64_t>(-wide) : static_cast<std::uint64_t>(wide);
  int digit_count = 1;
  for (std::uint64_t rest = magnitude; rest >= 10; rest /= 10) ++digit_count;
  const int needed = digit_count + (value < 0 ? 1 : 0);
  if (needed > w) {
    fill_bytes(field, '*', static_cast<std::size_t>(w));
    return;
  }
  // The blanks in front, then the digits from the right end of the field
  // and the sign in front of them.
  fill_bytes(field, ' ', static_cast<std::size_t>(w - needed));
  char* at = field + w;
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--at = '-';
}

}  // namespace zav
